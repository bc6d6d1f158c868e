#pragma once
// The entry editor: opens an image, shows one entry of its table at a time,
// and writes location and destination bytes back.

#include <cstdint>

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>

#include "main_window/held_texts.h"
#include "rom/layout.h"

namespace rom {
class RomError;
class RomImage;
}
class Dialogs;
class PictureBox;
class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class entireen;
class fullopen;

// The window's controls under their own names; kept apart from the window's
// members because some names (close) are already members of every widget.
struct MainControls {
    QPushButton* copy = nullptr;
    PictureBox* testpic = nullptr;
    PictureBox* destpic = nullptr;
    PictureBox* locpic = nullptr;
    QLineEdit* nm = nullptr;
    QLineEdit* loc1 = nullptr;
    QLineEdit* nation2 = nullptr;
    QLineEdit* loc2 = nullptr;
    QLineEdit* nation1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* loade = nullptr;
    QLabel* we = nullptr;
    QLabel* Label8 = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* ds = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label4[2] = {};
    QLabel* plo = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* l5 = nullptr;
    QLabel* label5[2] = {};
    QLabel* l4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* l1 = nullptr;

    QMenu* File = nullptr;
    QAction* load = nullptr;
    QAction* close = nullptr;
    QMenu* options = nullptr;
    QAction* igsprts = nullptr;
    QAction* igpics = nullptr;
    QMenu* tools = nullptr;
    QAction* eden = nullptr;
    QAction* sventry = nullptr;
    QAction* loaden = nullptr;
    QAction* searchdest = nullptr;
};

class Main : public QMainWindow {
    Q_OBJECT
public:
    // The image outlives the window; the program folder holds the picture
    // folders and entry.txt.
    Main(rom::RomImage& image, Dialogs& dialogs, QString programFolder, QWidget* parent = nullptr);
    ~Main() override;

    // True only for an existing regular file, tested literally. A failing test
    // is reported (once per folder within one Load entry) and answers false.
    bool FileExists(const QString& path);
    // The kind rule: sets the kind label from the distance to the next slot
    // (for entry 1279, the three bytes after the table), read with the entry's own.
    void vornsprite(const rom::SlotBytes& next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void startUp();

    // image.cpp
    void loadRom();
    void closeRom();
    // Closes the image; a failure to get its bytes to disk gets one message.
    void closeImage(const QString& title);

    // entry_loading.cpp
    enum class Visit { Loaded, Stopped, Failed };
    void loadEntry();
    Visit visitEntry(bool& destinationPicture, bool& locationPicture);
    // Shows what Load entry has held back: the fields of the entry read last,
    // and the held texts of nm and the kind label.
    void showHeld();

    // pictures.cpp; the two picture folders beside the program
    static inline const QString kLocation = QStringLiteral("Location");
    static inline const QString kDestination = QStringLiteral("Destination");
    QString entryPicturePath(const QString& folder, const QString& entryText) const;
    QString placeholderPath(const QString& folder) const;
    void showPicture(const QString& path, PictureBox* box);
    void paintPlaceholders();
    void pictureTests(bool& destinationPicture, bool& locationPicture);
    void paintEntryPictures(const QString& locationText);

    // stepping.cpp
    void stepping(const QKeyEvent* key);
    void switchSpriteOption();
    void switchPictureOption();
    void editEntireEntry();

    // writing.cpp
    void applyChanges();
    void copyToStandard();

    // copy.cpp
    void copyDestination();

    // log.cpp
    void saveEntry();

    // search.cpp
    void searchDestination();

    // full_picture.cpp
    void destfull();
    void locfull();
    QString pictureForHandover(const QString& folder);

    // One clear message for a failed operation.
    void report(const QString& title, const QString& text);
    // `what` could not be written, why, and what the image holds now.
    static QString writeFailure(const QString& what, const rom::RomError& error);

    rom::RomImage& m_image;
    Dialogs& m_dialogs;
    const QString m_folder;
    MainControls m_ui;

    // The name the open-file dialog holds: the file chosen last.
    QString m_romPath;

    bool romopen = false;
    bool ignorepics = false;
    bool ignoresprites = false;
    bool stepdown = false;
    std::int16_t entrynum = 0;
    std::int32_t recordoffset = 0;
    std::int32_t address = 0;
    rom::RecordBytes recbytes{};
    QString destpicpath;
    std::int32_t savedoffset = 0;
    std::int32_t prevaddress = 0;
    // Whether Load entry has read an entry from the image open now.
    bool m_entryRead = false;

    // What Load entry has set in the window and not yet shown: a walk shows
    // only the entry it stops at, and each box gets its text once.
    HeldTexts m_held;
    bool m_entryHeld = false;

    // Folders whose failed picture test was reported during this Load entry.
    QSet<QString> m_reportedFolders;
    bool m_loadingEntry = false;

    QPointer<entireen> m_entryWindow;
    QPointer<fullopen> m_pictureWindow;
};
