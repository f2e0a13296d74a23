// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/RangeDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Runs a modal dialog with two number fields and hands back their text after OK, or nothing after
// Cancel. The bounds stay strings throughout, so an empty field survives as "no limit" and is not
// mistaken for zero.
std::optional<TRangeAnswer> AskRange(QWidget* owner, const std::string& caption, const std::string& prompt,
                                     const TRangeAnswer& current) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QString::fromStdString(caption));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QString::fromStdString(prompt), &dialog));
  auto* form = new QFormLayout;
  auto* min = new QLineEdit(QString::fromStdString(current.Min), &dialog);
  auto* max = new QLineEdit(QString::fromStdString(current.Max), &dialog);
  // Numbers as the table writes them: digits with a point, whatever the locale.
  for (QLineEdit* edit : {min, max}) {
    auto* validator = new QDoubleValidator(edit);
    validator->setLocale(QLocale::c());
    // Standard notation keeps out exponents: 1500 can be typed, 1.5e3 cannot.
    validator->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(validator);
    edit->setPlaceholderText(QStringLiteral("no limit"));
  }
  form->addRow(QStringLiteral("Minimum:"), min);
  form->addRow(QStringLiteral("Maximum:"), max);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  min->setFocus();
  // With the old minimum selected, typing replaces it at once.
  min->selectAll();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // OK does not consult the validators, so an unfinished entry such as a lone minus sign can be
  // returned, and the minimum is not compared with the maximum. Callers parse and order the two
  // themselves.
  return TRangeAnswer{min->text().trimmed().toStdString(), max->text().trimmed().toStdString()};
}
