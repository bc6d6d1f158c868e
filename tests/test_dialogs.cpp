// The real dialog layer: the message box, the input box and the open-file
// dialog, each answered the way a user does while it is open.

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/qt_dialogs.h"
#include "support/program_folder.h"

Q_DECLARE_METATYPE(MessageIcon)

namespace {

// Ends a box as the user does: a button of its button box ("OK", "Cancel"),
// or a key ("Return", "Escape") to whatever has the focus.
void press(QDialog* box, const QString& how)
{
    if (how == QLatin1String("Return") || how == QLatin1String("Escape")) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : box, how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
        return;
    }
    const auto role = how == QLatin1String("Cancel") ? QDialogButtonBox::RejectRole : QDialogButtonBox::AcceptRole;
    if (auto* buttons = box->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == role)
                button->click();
        }
    }
}

// Once the modal box that the next call shows is up, `fill` reads it and
// types into it, and `how` ends it. A box still open after that, or one that
// the press opened in turn, is closed and `leftOpen` set, so that a broken
// answer fails the test instead of hanging it.
void answerNextBox(const std::function<void(QDialog*)>& fill, const QString& how, bool& leftOpen)
{
    QTimer::singleShot(0, [fill, how, &leftOpen] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(fill, how, leftOpen);
            return;
        }
        fill(box);
        // Pressed from the event loop, so that a box the press opens in turn
        // (a "File not found", say) meets the check below.
        QTimer::singleShot(0, box, [box, how] { press(box, how); });
        QTimer::singleShot(0, box, [box, &leftOpen] {
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()); other && other != box) {
                leftOpen = true;
                other->reject();
            }
            if (box->isVisible()) {
                leftOpen = true;
                box->reject();
            }
        });
    });
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void message_data();
    void message();
    void input_data();
    void input();
    void openFile_data();
    void openFile();
};

void DialogsTest::initTestCase()
{
    // A platform's own dialogs cannot be answered from here; the offscreen
    // platform has none, and no other platform may bring its own either.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void DialogsTest::message_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QMessageBox::Icon>("shown");
    QTest::newRow("exclamation") << "Bad ROM or no ROM selected" << "Bad ROM" << MessageIcon::Exclamation
                                 << QMessageBox::Warning;
    QTest::newRow("no icon") << "Woop" << "Error" << MessageIcon::None << QMessageBox::NoIcon;
    QTest::newRow("critical") << "Disk full" << "Apply changes" << MessageIcon::Critical << QMessageBox::Critical;
    QTest::newRow("information") << "Saved" << "Save to Entry.txt" << MessageIcon::Information
                                 << QMessageBox::Information;
    // A typed text or a path that looks like markup is shown as it is.
    QTest::newRow("markup shown as text") << "\"<b>1</b>\" is not hexadecimal" << "Search Destination Number"
                                          << MessageIcon::None << QMessageBox::NoIcon;
}

void DialogsTest::message()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(MessageIcon, icon);
    QFETCH(QMessageBox::Icon, shown);
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    bool iconPainted = false;
    Qt::TextFormat format = Qt::AutoText;
    QList<QMessageBox::StandardButton> buttons;
    bool leftOpen = false;
    answerNextBox(
        [&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            iconPainted = !box->iconPixmap().isNull();
            format = box->textFormat();
            for (QAbstractButton* button : box->buttons())
                buttons << box->standardButton(button);
        },
        QStringLiteral("OK"), leftOpen);

    QtDialogs().message(nullptr, text, title, icon);
    QVERIFY(!leftOpen);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenText, text);
    QCOMPARE(seenIcon, shown);
    QCOMPARE(iconPainted, shown != QMessageBox::NoIcon);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

void DialogsTest::input_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted"); // else typed key by key
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("returned");
    // An entry number with many leading zeros, longer than a line edit keeps by default.
    const QString longText = QString(39998, u'0') + QStringLiteral("12");
    QTest::newRow("OK") << "12" << false << "OK" << "12";
    QTest::newRow("Return") << "12" << false << "Return" << "12";
    QTest::newRow("Cancel after typing") << "12" << false << "Cancel" << "";
    QTest::newRow("Escape after typing") << "12" << false << "Escape" << "";
    QTest::newRow("OK on an empty field") << "" << false << "OK" << "";
    QTest::newRow("blanks kept") << " 4 " << false << "OK" << " 4 ";
    QTest::newRow("non-ASCII pasted") << kUnusualName << true << "OK" << kUnusualName;
    QTest::newRow("40,000 characters pasted") << longText << true << "OK" << longText;
    QTest::newRow("Cancel after a long paste") << longText << true << "Cancel" << "";
}

void DialogsTest::input()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, how);
    QFETCH(QString, returned);
    const QString prompt = QStringLiteral("Enter the number of the entry you wish to copy");
    const QString title = QStringLiteral("Input Entry Number");
    QString seenTitle, seenPrompt, seenAtFirst = QStringLiteral("unread");
    bool leftOpen = false;
    answerNextBox(
        [&](QDialog* dialog) {
            auto* box = qobject_cast<QInputDialog*>(dialog);
            QVERIFY(box);
            auto* field = box->findChild<QLineEdit*>();
            QVERIFY(field && field->isVisible());
            seenTitle = box->windowTitle();
            seenPrompt = box->labelText();
            seenAtFirst = field->text();
            field->setFocus();
            if (pasted) {
                QApplication::clipboard()->setText(typed);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(field, typed);
            }
        },
        how, leftOpen);

    const QString answer = QtDialogs().input(nullptr, prompt, title);
    QVERIFY(!leftOpen);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenPrompt, prompt);
    QCOMPARE(seenAtFirst, QString());
    QCOMPARE(answer.size(), returned.size());
    QCOMPARE(answer, returned);
}

void DialogsTest::openFile_data()
{
    QTest::addColumn<QString>("typed"); // into the file name box, in the image folder
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("chosen"); // empty: nothing
    const QString image = kUnusualName + QStringLiteral(" image");
    QTest::newRow("full name") << image + ".smc" << "OK" << image + ".smc";
    QTest::newRow("name without its extension") << image << "OK" << image + ".smc";
    QTest::newRow("Cancel after typing a name") << image + ".smc" << "Cancel" << "";
    QTest::newRow("Escape after typing a name") << image + ".smc" << "Escape" << "";
}

void DialogsTest::openFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, chosen);
    QTemporaryDir folder(QDir::tempPath() + u'/' + kUnusualName + QStringLiteral(" XXXXXX"));
    QVERIFY(folder.isValid());
    QFile image(folder.filePath(kUnusualName + QStringLiteral(" image.smc")));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.close();

    QString seenTitle, seenSuffix;
    QStringList seenFilters;
    QFileDialog::FileMode seenMode = QFileDialog::AnyFile;
    bool leftOpen = false;
    answerNextBox(
        [&](QDialog* dialog) {
            auto* box = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenFilters = box->nameFilters();
            seenSuffix = box->defaultSuffix();
            seenMode = box->fileMode();
            auto* field = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(field);
            field->setFocus();
            QApplication::clipboard()->setText(folder.filePath(typed));
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        },
        how, leftOpen);

    const QString answer = QtDialogs().openFile(nullptr, QStringLiteral("File Open"), QStringLiteral("*.smc"),
                                                QStringLiteral(".smc"));
    QVERIFY(!leftOpen);
    QCOMPARE(seenTitle, QStringLiteral("File Open"));
    QCOMPARE(seenFilters, QStringList{QStringLiteral("*.smc")});
    QCOMPARE(seenSuffix, QStringLiteral("smc"));
    QCOMPARE(seenMode, QFileDialog::ExistingFile);
    QCOMPARE(answer, chosen.isEmpty() ? QString() : folder.filePath(chosen));
}

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
