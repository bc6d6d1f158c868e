#include "platform/qt_dialogs.h"

#include <limits>

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

QString QtDialogs::openFile(QWidget* parent, const QString& title, const QString& filter,
                            const QString& defaultExtension)
{
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QString suffix = defaultExtension;
    if (suffix.startsWith('.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // A line edit keeps 32,767 characters unless told otherwise: a longer
    // paste would reach the program cut short, as another text.
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMaxLength(std::numeric_limits<int>::max());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

void QtDialogs::message(QWidget* parent, const QString& text, const QString& title, MessageIcon icon)
{
    QMessageBox::Icon kind = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::None: kind = QMessageBox::NoIcon; break;
    case MessageIcon::Exclamation: kind = QMessageBox::Warning; break;
    case MessageIcon::Critical: kind = QMessageBox::Critical; break;
    case MessageIcon::Information: kind = QMessageBox::Information; break;
    }
    QMessageBox box(kind, title, text, QMessageBox::Ok, parent);
    // Texts carry paths and what the user typed: show them as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
