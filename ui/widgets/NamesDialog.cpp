// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/NamesDialog.h"

#include <array>

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/Native.h"

// Builds the dialog on the stack, runs it modally and reads the answer from its widgets once OK
// has closed it. The path can be typed or picked with the file chooser, which just fills in the
// field. Each radio button's id in the group is its Display value, so the choice needs no
// translation on the way in or out. The path is returned without a check that the file exists.
std::optional<TNamesAnswer> AskNames(TControl* Owner, const TNamesAnswer& Current) {
  QDialog dialog(NativeWidget(Owner));
  dialog.setWindowTitle(QStringLiteral("Names"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Name overlay (kind, key, source, text; tab-separated):"), &dialog));
  auto* fileRow = new QHBoxLayout;
  auto* file = new QLineEdit(QString::fromStdString(Current.File), &dialog);
  file->setPlaceholderText(QStringLiteral("none"));
  auto* browse = new QPushButton(QStringLiteral("Browse…"), &dialog);
  // Capturing the locals by reference holds because exec below does not return before the dialog
  // is closed.
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
    const QString chosen = QFileDialog::getOpenFileName(&dialog, QStringLiteral("Name overlay"), file->text(),
                                                        QStringLiteral("Name overlays (*.tsv *.txt);;All files (*)"));
    // A cancelled chooser returns an empty string, and the path already there stays.
    if (!chosen.isEmpty()) file->setText(chosen);
  });
  fileRow->addWidget(file);
  fileRow->addWidget(browse);
  layout->addLayout(fileRow);
  auto* group = new QButtonGroup(&dialog);
  // The order is the meaning: an index here is the Display value, so the third caption is 2, both
  // names. The & marks the Alt key letter.
  const std::array<QString, 3> captions = {QStringLiteral("&Game names"), QStringLiteral("&Translation"),
                                           QStringLiteral("&Both (translation above the game's name)")};
  for (int mode = 0; mode < static_cast<int>(captions.size()); ++mode) {
    auto* button = new QRadioButton(captions[static_cast<std::size_t>(mode)], &dialog);
    group->addButton(button, mode);
    layout->addWidget(button);
    if (mode == Current.Display) button->setChecked(true);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // Esc and the window's close button end here too, as Cancel does.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // A field of nothing but spaces is trimmed to an empty path, which means no overlay.
  return TNamesAnswer{file->text().trimmed().toStdString(), group->checkedId()};
}
