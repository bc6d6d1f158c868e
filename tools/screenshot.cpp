// screenshot <program folder> <image.smc> <out.png> [entry]: opens the image
// in the main window through Load ROM, loads the entry (0 when none is
// given) and saves a picture of the window, for a look at its layout; then
// opens the two other windows for that entry and saves them beside it, as
// <out>-entireen.png and <out>-fullopen.png.

#include <cstdio>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "main_window/main_window.h"
#include "platform/dialogs.h"
#include "rom/rom_image.h"

namespace {

// Answers the open-file dialog with the image and prints every message.
class Answers final : public Dialogs {
public:
    explicit Answers(QString image) : m_image(std::move(image)) {}
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return m_image; }
    QString input(QWidget*, const QString&, const QString&) override { return {}; }
    void message(QWidget*, const QString& text, const QString& title, MessageIcon) override
    {
        std::fprintf(stderr, "message \"%s\": %s\n", qPrintable(title), qPrintable(text));
    }

private:
    QString m_image;
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: screenshot <program folder> <image.smc> <out.png> [entry]\n");
        return 2;
    }
    rom::RomImage image;
    Answers answers(QString::fromLocal8Bit(argv[2]));
    Main window(image, answers, QString::fromLocal8Bit(argv[1]));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "screenshot: the window was not shown\n");

    if (argc == 5)
        window.findChild<QLineEdit*>(QStringLiteral("nm"))->setText(QString::fromLocal8Bit(argv[4]));
    window.findChild<QAction*>(QStringLiteral("load"))->trigger();
    QTest::qWait(50);

    const QString out = QString::fromLocal8Bit(argv[3]);
    if (!window.grab().save(out)) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("Wrote %s\n", argv[3]);

    window.findChild<QAction*>(QStringLiteral("eden"))->trigger();
    QTest::mouseDClick(window.findChild<QWidget*>(QStringLiteral("locpic")), Qt::LeftButton);
    QTest::qWait(50);
    for (QWidget* other : QApplication::topLevelWidgets()) {
        const QString name = other->objectName();
        if (!other->isVisible() || (name != QLatin1String("entireen") && name != QLatin1String("fullopen")))
            continue;
        if (name == QLatin1String("entireen"))
            QTest::mouseClick(other->findChild<QPushButton*>(QStringLiteral("loadentry")), Qt::LeftButton);
        QString path = out;
        path.insert(path.endsWith(QLatin1String(".png")) ? path.size() - 4 : path.size(), u'-' + name);
        if (other->grab().save(path))
            std::printf("Wrote %s\n", qPrintable(path));
    }
    return 0;
}
