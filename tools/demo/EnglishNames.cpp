// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's own names in English: every word the demo's units, items and
// commands are made of, so that the demo can bring a complete name overlay
// (names-en.tsv) for a first look at translated names.
#include "tools/demo/EnglishNames.h"

#include <map>
#include <stdexcept>
#include <string>


namespace {

// Translates the demo's Japanese names into English through one fixed table of whole names and
// name parts. DemoEnglish looks a text up as it stands, lets pure ASCII through unchanged and
// throws for the rest; DemoEnglishCaption splits a key letter off a command's caption and hands
// the remaining name to DemoEnglish. The table is built on first use and then shared, read-only,
// by later calls. A new unit or command name in Japanese needs an entry here, or writing the name
// overlay fails.
const std::map<std::string, std::string, std::less<>>& Dictionary() {
  // The transparent std::less<> lets find take a string_view without building a std::string first.
  // Keys are compared byte by byte, so a text must have the same encoding, spaces and full-width
  // characters as its key; " 改", for one, begins with a space. A key entered twice still compiles,
  // but the map keeps just one of the two translations, so check for an existing entry before
  // adding another.
  static const std::map<std::string, std::string, std::less<>> words = {
      // The roster.
      {"ヒューマノイド", "Humanoid"}, {"レールガンナー", "Railgunner"}, {"バズノイド", "Buzznoid"},
      {"ツインバルカン", "Twin Vulcan"}, {"エクソノイド／バトルエクソノイド", "Exonoid / Battle Exonoid"},
      {"ティラノイド", "Tyranoid"}, {"ジャイアント", "Giant"}, {"ブレイドー", "Blader"}, {"ファントム", "Phantom"},
      {"スナイパー", "Sniper"}, {"GTAロケットランチャー", "GTA Rocket Launcher"}, {"シャーク", "Shark"},
      {"ゴーリアン", "Gorian"}, {"ブラド", "Blad"}, {"バトルコマンダー", "Battle Commander"},
      {"ライトバイク", "Light Bike"}, {"ホバーレイド", "Hover Raid"}, {"ライトキャノンタンク", "Light Cannon Tank"},
      {"ミディアムタンク", "Medium Tank"}, {"ヘビータンク／ヘビータンクＡ", "Heavy Tank / Heavy Tank A"},
      {"デューク", "Duke"}, {"スプキデューク", "Spooky Duke"}, {"アティラリ", "Artillery"}, {"トール", "Thor"},
      {"バリスタ", "Ballista"}, {"エクソリオン", "Exorion"}, {"ファイアーイーグル", "Fire Eagle"},
      {"エアロファイター", "Aero Fighter"}, {"オリオン", "Orion"}, {"エクスキューター", "Executor"},
      {"ジャナク", "Janak"}, {"エロムブレー", "Elombre"}, {"サンダーボルト", "Thunderbolt"}, {"ペリウス", "Perius"},
      {"ゼスト", "Zest"}, {"ボムスクエード", "Bomb Squad"}, {"レンジャー", "Ranger"}, {"メディック", "Medic"},
      {"リペリアー", "Repairer"}, {"ヒールジェネレーター／エネディウム", "Heal Generator / Enedium"},
      {"レーダースクエード", "Radar Squad"}, {"ディテクター", "Detector"}, {"エクリプス", "Eclipse"},
      {"ドロップシップ", "Dropship"}, {"バンカーノイド", "Bunkernoid"},
      // Engines.
      {"ライトエンジン", "Light Engine"}, {"強化脚部", "Reinforced Legs"}, {"二足歩行ユニット", "Biped Unit"},
      {"ヘビーレッグ", "Heavy Legs"}, {"マッスルシリンダー", "Muscle Cylinder"}, {"無限軌道", "Caterpillar Track"},
      {"ホバーエンジン", "Hover Engine"}, {"ターボディーゼル", "Turbo Diesel"}, {"重装キャタピラ", "Heavy Caterpillar"},
      {"タービン駆動系", "Turbine Drive"}, {"ジェットエンジン", "Jet Engine"}, {"ターボファン", "Turbofan"},
      {"VTOLスラスター", "VTOL Thruster"}, {"ラムジェット", "Ramjet"}, {"イオンスラスター", "Ion Thruster"},
      {"重力推進機関", "Gravity Drive"}, {"プラズマドライブ", "Plasma Drive"},
      // Power.
      {"ソーラーパネル", "Solar Panel"}, {"太陽電池アレイ", "Solar Cell Array"}, {"メタン発電機", "Methane Generator"},
      {"メタンリアクター", "Methane Reactor"}, {"バッテリーパック", "Battery Pack"},
      {"高密度バッテリー", "High-Density Battery"}, {"薄膜ソーラー", "Thin-Film Solar"}, {"核融合セル", "Fusion Cell"},
      // Computers.
      {"戦術コンピューター", "Tactical Computer"}, {"照準補助AI", "Targeting AI"},
      {"ニューラルプロセッサ", "Neural Processor"}, {"量子演算ユニット", "Quantum Computing Unit"},
      {"指揮統制システム", "Command and Control System"}, {"自律制御チップ", "Autonomous Control Chip"},
      // Weapons.
      {"レーザーライフル", "Laser Rifle"}, {"レールガン", "Railgun"}, {"ロケットランチャー", "Rocket Launcher"},
      {"火炎放射器", "Flamethrower"}, {"プラズマキャノン", "Plasma Cannon"}, {"狙撃ライフル", "Sniper Rifle"},
      {"携帯対空ミサイル", "Portable AA Missile"}, {"ライトキャノン", "Light Cannon"},
      {"120mm滑腔砲", "120mm Smoothbore Gun"}, {"榴弾砲", "Howitzer"}, {"ミサイルポッド", "Missile Pod"},
      {"対空機関砲", "AA Autocannon"}, {"リニアキャノン", "Linear Cannon"}, {"空対空ミサイル", "Air-to-Air Missile"},
      {"機関砲", "Autocannon"}, {"爆弾ベイ", "Bomb Bay"}, {"対地ロケット", "Ground Attack Rocket"},
      {"パルスレーザー", "Pulse Laser"},
      // Armour.
      {"複合装甲", "Composite Armour"}, {"反応装甲", "Reactive Armour"}, {"チタン装甲板", "Titanium Plate"},
      {"エネルギーシールド", "Energy Shield"}, {"セラミック装甲", "Ceramic Armour"}, {"ナノ装甲", "Nano Armour"},
      // Sensors.
      {"光学スコープ", "Optical Scope"}, {"赤外線センサー", "Infrared Sensor"}, {"レーダー", "Radar"},
      {"広域レーダー", "Wide-Area Radar"}, {"暗視ゴーグル", "Night-Vision Goggles"}, {"フェーズドアレイ", "Phased Array"},
      // Misc items without a command, and what a command's device is.
      {"増加燃料タンク", "Extra Fuel Tank"}, {"予備弾倉", "Spare Magazine"}, {"自動修復キット", "Auto-Repair Kit"},
      {"冷却ユニット", "Cooling Unit"}, {"補助装甲板", "Auxiliary Armour Plate"}, {"装置", "Device"},
      {"モジュール", "Module"}, {"ユニット", "Unit"}, {"キット", "Kit"},
      // Prototypes.
      {"試作エンジン（未配備）", "Prototype Engine (not deployed)"}, {"実験用ビーム砲", "Experimental Beam Cannon"},
      {"開発中パーツ", "Part in Development"},
      // A name's suffix.
      {" 改", " Kai"},
      // Commands, without their key letter.
      {"移動", "Move"}, {"停止", "Stop"}, {"攻撃", "Attack"}, {"パトロール", "Patrol"}, {"待機", "Hold"},
      {"集合", "Rally"}, {"建設", "Build"}, {"積み込み", "Load"}, {"探知", "Detect"}, {"搭載", "Board"},
      {"降下", "Drop"}, {"治療", "Heal"}, {"修理", "Repair"}, {"瞬間移動", "Teleport"}, {"地雷設置", "Lay Mines"},
      {"レーダー錯乱", "Radar Jamming"}, {"地雷排除", "Clear Mines"}, {"エネルギー充電", "Recharge Energy"},
      {"透明", "Cloak"}, {"EMP地雷設置", "Lay EMP Mines"}, {"EMP攻撃", "EMP Attack"}, {"手榴弾", "Grenade"},
      {"サイコ", "Psycho"}, {"ステルス", "Stealth"}, {"防壁", "Barricade"}, {"アフターバーナー", "Afterburner"},
      {"EMP手榴弾", "EMP Grenade"}, {"偽装", "Disguise"}, {"自爆", "Self-Destruct"}, {"痕跡削除", "Erase Tracks"},
      {"回路障害", "Circuit Jamming"}, {"ICBM", "ICBM"}, {"ケモフラッグ", "Camouflage"}, {"機雷放出", "Release Mines"},
      {"砲撃", "Bombard"}, {"地雷探知", "Detect Mines"}, {"ブースター", "Booster"}, {"ゲート連結", "Link Gate"},
      {"絨毯爆撃", "Carpet Bombing"}, {"防御力強化", "Strengthen Defence"}, {"照明弾", "Flare"},
      {"バリアー", "Barrier"}, {"バリヤー解除", "Drop Barrier"}, {"ダイナマイト", "Dynamite"},
      {"ダイナマイト点火", "Light Dynamite"}, {"ディテクターモード", "Detector Mode"}, {"対空モード", "Anti-Air Mode"},
      {"地上モード", "Ground Mode"}, {"科学地雷設置", "Lay Chemical Mines"}, {"地震", "Earthquake"},
      {"ICBM ディフェンダー", "ICBM Defender"}, {"ICBM ディフェンダーモード解除", "ICBM Defender Off"},
      {"ヤマトガン", "Yamato Gun"}, {"Warp", "Warp"}, {"生産モード", "Production Mode"},
      {"生産モード解除", "Production Mode Off"}, {"編隊", "Formation"}, {"退避", "Retreat"}, {"整列", "Line Up"},
      {"治療モード", "Heal Mode"}, {"治療モード解除", "Heal Mode Off"}, {"バンカーモード", "Bunker Mode"},
      {"バンカー放出", "Leave Bunker"}, {"占領", "Capture"}, {"偵察", "Scout"}, {"回避", "Evade"},
      {"妨害", "Disrupt"}, {"夜間迷彩", "Night Camouflage"}, {"ウイルス攻撃", "Virus Attack"},
      {"ウイルス自爆", "Virus Self-Destruct"},
  };
  // The table is static, so the reference stays valid after the call returns.
  return words;
}

// Tests bytes, not characters: one byte of 0x80 or above is enough to fail, and in UTF-8 each byte
// of a Japanese character is in that range. The cast matters where char is signed, since such a
// byte would be negative there and pass as ASCII.
bool IsAscii(std::string_view Text) {
  for (const char c : Text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  // Empty text gets here too and counts as ASCII.
  return true;
}

}  // namespace

// Matches the whole text and never splits it, so a name put together from a base and a suffix has
// to be passed in part by part: "レーダー" gives "Radar" and " 改" gives " Kai", but the two joined are
// not a key and would throw.
std::string DemoEnglish(std::string_view Japanese) {
  const auto& words = Dictionary();
  // The table goes before the ASCII test, so an entry with a Latin key can override the
  // pass-through.
  if (const auto found = words.find(Japanese); found != words.end()) return found->second;
  // What is written in Latin letters already (" Mk.II", "Warp") stays.
  if (IsAscii(Japanese)) return std::string(Japanese);
  // Stops generation rather than letting an untranslated name into the overlay. DemoNameOverlay
  // does not catch it, so it leaves WriteDemoInstall when some files are already written;
  // PrepareDemoCache then removes its partial folder and reports an EDemoCacheError carrying this
  // message.
  throw std::logic_error("the demo has no English for " + std::string(Japanese));
}

// "R 修理" becomes "R " plus "Repair", while "修理" without a key letter becomes plain "Repair".
// Throws as DemoEnglish does when the name is unknown.
std::string DemoEnglishCaption(std::string_view Caption) {
  // "R 修理": the key letter stays, the name is translated.
  constexpr std::size_t KeyAndSpace = 2;
  // The length test must come first, as it guards both index reads and ensures a name follows the
  // space. "ICBM" fails the space test and stays whole. A lower-case key letter is not split off,
  // so "r 修理" would be looked up entire and throw.
  if (Caption.size() > KeyAndSpace && Caption[1] == ' ' && Caption[0] >= 'A' && Caption[0] <= 'Z')
    return std::string(Caption.substr(0, KeyAndSpace)) + DemoEnglish(Caption.substr(KeyAndSpace));
  // Captions without a key letter are looked up whole; a bare "R " also ends here and returns
  // unchanged as ASCII.
  return DemoEnglish(Caption);
}
