// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/RangeDialog.h"

#include <algorithm>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/gui/Native.h"

std::optional<TRangeAnswer> AskRange(TControl* Owner, const std::string& Caption, const std::string& Prompt,
                                     const TRangeAnswer& Current, const TRangeRefusal& Refuse) {
  QDialog dialog(NativeWidget(Owner));
  dialog.setWindowTitle(QString::fromStdString(Caption));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QString::fromStdString(Prompt), &dialog));
  auto* form = new QFormLayout;
  auto* min = new QLineEdit(QString::fromStdString(Current.Min), &dialog);
  auto* max = new QLineEdit(QString::fromStdString(Current.Max), &dialog);
  // No validator on the fields: one drops the keys it does not like, so that
  // "0x10" typed became "010", a number the user never asked for.
  for (QLineEdit* edit : {min, max}) edit->setPlaceholderText(QStringLiteral("no limit"));
  form->addRow(QStringLiteral("Minimum:"), min);
  form->addRow(QStringLiteral("Maximum:"), max);
  layout->addLayout(form);
  // Why the last OK was turned down; hidden until one is.
  auto* reason = new QLabel(&dialog);
  reason->setObjectName(QStringLiteral("RefusalReason"));
  reason->setWordWrap(true);
  reason->setTextFormat(Qt::PlainText);
  reason->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
  reason->hide();
  layout->addWidget(reason);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  const auto answer = [min, max] {
    return TRangeAnswer{min->text().trimmed().toStdString(), max->text().trimmed().toStdString()};
  };
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, reason, Refuse, answer, min] {
    const std::string why = Refuse ? Refuse(answer()) : std::string();
    if (why.empty()) return dialog.accept();
    reason->setText(QString::fromStdString(why));
    reason->show();
    // As tall as the reason's wrapped lines, however many the last one had.
    QLayout* rows = dialog.layout();
    const int wanted = rows->hasHeightForWidth() ? rows->totalHeightForWidth(dialog.width()) : dialog.sizeHint().height();
    dialog.resize(dialog.width(), std::max(dialog.height(), wanted));
    min->setFocus();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  min->setFocus();
  min->selectAll();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return answer();
}
