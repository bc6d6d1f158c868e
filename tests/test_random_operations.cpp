// Random images and random sequences of the window operations, each step
// compared with a small model of its own: the model works out, from the
// operation and from the texts it read, what each box and label must show,
// which messages appear and the exact bytes of both image files afterwards.
//
// The model does its own slot, record and text arithmetic; it never calls
// the program's. A short fixed-seed run is part of the tests; longer runs:
// scripts/random-operations [sequences] [steps] [seed].
//   VORN_RANDOM_SEED       first seed (default 20240607)
//   VORN_RANDOM_SEQUENCES  sequences, each a fresh window and images (20)
//   VORN_RANDOM_STEPS      operations per sequence (40)
//   VORN_RANDOM_ONLY       run only this sequence number (to replay a failure)

#include <optional>
#include <random>
#include <set>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcut>

#include "support/main_session.h"

namespace {

// ---- The image as the model sees it ----------------------------------------

constexpr qint64 kCheckOffset = 0x101CD;
// loadRom() accepts an image only if the byte at kCheckOffset has this value. It looks at the
// current bytes, so an operation that overwrites the byte leaves an open image open but makes the
// next opening fail.
constexpr int kCheckByte = 74;
constexpr qint64 kTable = 0x100200;
// Entry 1280 is not loadable, but its slot is needed to measure the distance from entry 1279. It
// starts at 0x100200 + 4 * 1280 = 0x101600 and three of its bytes are read, so the first offset
// past them is 0x101603, which is also the smallest length that holds the table.
constexpr qint64 kAfterTable = 0x101603; // the table plus the three bytes after it
constexpr qint64 kStandardDestination = 0xF2AD3; // bytes 5 and 6 of the record at 0xF2ACE
constexpr qint64 kFullLength = 0x200 + 0x400000;
// An address of 0xC00000 gives 0x200, the first byte after the header. The highest three-byte
// address, 0xFFFFFF, gives 0x4001FF, the last byte of a full-length image. Addresses below
// 0xBFFE00 give negative offsets, which ModelFile::inside() refuses.
constexpr qint64 kAddressToOffset = 0xBFFE00; // SNES address - this = file offset
constexpr int kLastEntry = 1279;

// Takes entries outside the table as well, because the whole-entry window accepts any signed
// 16-bit number. Entry -1 is at 0x1001FC, and even -32768 gives a positive offset, 0xE0200.
// Whether the slot lies inside the file is for the caller to check.
qint64 slotAt(qint64 entry) { return kTable + 4 * entry; }

// Decimal digits with an optional leading minus, -32768..32767, nothing else.
std::optional<int> entryNumber(const QString& text)
{
    QString digits = text;
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    // A lone minus sign is empty by now and is refused, while "-0" goes on and yields 0.
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // The cap keeps a long row of digits from overflowing. Once the value is above 32767,
        // further digits cannot bring it back into range, so "99999" is still refused below, while
        // "0000000012" gives 12.
        value = std::min<qint64>(value * 10 + (c.unicode() - '0'), 1 << 20); // leading zeros are fine
    }
    value = negative ? -value : value;
    // The range is tested after the sign is applied, because it is not symmetric: "-32768" is a
    // number and "32768" is not.
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return int(value);
}

// The whole text as hex: digits only, either case, at most 0xFF.
std::optional<int> wholeHex(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - '0';
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - 'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c.unicode() - 'a' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
        // Testing inside the loop lets leading zeros of any length pass ("00A" is 10) and stops
        // "100" at its third digit. The value before each multiplication is at most 0xFF, so it
        // cannot overflow.
        if (value > 0xFF)
            return std::nullopt;
    }
    return value;
}

// Whatever follows the second character is ignored: "1FF" gives 0x1F and "00A" gives 0. A single
// digit is enough, but an empty text or a bad character among the first two is refused.
std::optional<int> firstTwoHex(const QString& text) { return wholeHex(text.left(2)); }

QString plainHex(qint64 value) { return QString::number(value, 16).toUpper(); }
// The main window's record boxes use plainHex(), where byte 0x0A shows as "A". The slot bytes, the
// whole record and the whole-entry boxes use this form, where it shows as "0A". Mixing the two up
// would fail the text comparison.
QString twoDigits(int byte) { return plainHex(byte).rightJustified(2, u'0'); }

enum class Shown { Placeholder, Picture };

// What one step must have raised. Sequence::step() clears it before the operation, and compare()
// holds it against what the dialogs recorded.
struct Counts {
    int messages = 0;
    int inputs = 0;
    int fileDialogs = 0;
    bool woop = false; // the search's notice of a match, which is no failure
};

// One image file on disk as the model expects it.
struct ModelFile {
    QString path;
    QByteArray bytes;
    bool exists = false;

    qint64 size() const { return bytes.size(); }
    // True only if all count bytes from first on lie in the file: with 100 bytes, inside(91, 9)
    // holds and inside(92, 9) does not. Record offsets can be negative, hence the lower bound.
    bool inside(qint64 first, qint64 count) const { return first >= 0 && first + count <= size(); }
    // Does no range check, so callers go through inside() first. The cast keeps bytes above 0x7F
    // from turning negative, which would spoil both the hex texts and the addresses built from
    // them.
    int at(qint64 offset) const { return static_cast<unsigned char>(bytes[offset]); }
};

struct EntryWindowModel {
    bool exists = false;
    QString number;
    QStringList boxes;
    qint64 recordoffset = 0;
    int loadedFrom = -1; // which file the last complete Load Entry read; -1 none
};

// The state the program should be in. Each operation changes it in place, in the order the window
// would, and counts messages through message() without recording their text. Images are known by
// their index in files, so open and entry.loadedFrom can be compared directly.
class Model {
public:
    ModelFile files[2];
    QString log; // entry.txt
    // Keyed by the picture's name, a plain decimal number without leading zeros. The lookups use
    // the typed text, so "0012" reads entry 12 yet finds no picture for it.
    std::set<QString> locationPictures, destinationPictures;

    // The main window.
    int open = -1; // index of the open file
    QString dialogName;
    QString nm, ds, plo, l4, l5, we, loc1, loc2, nation1, nation2;
    bool stepdown = false, ignorepics = true, ignoresprites = true;
    // Closing the image clears the texts but leaves this number, so a save after closing still
    // writes the last entry's number, followed by an empty record text.
    int entrynum = 0;
    qint64 recordoffset = 0;
    // Tells whether recordoffset belongs to the image now open. Opening and closing both clear it,
    // so that applyChanges() cannot write at an offset read from another image.
    bool entryRead = false;
    QString destText; // the entry text the destination picture is named by
    Shown locShown = Shown::Placeholder, destShown = Shown::Placeholder;

    EntryWindowModel entry;
    Counts c;
    // Rare paths reached, to show what a run covered.
    QMap<QString, int>* events = nullptr;
    // Needs events to point at a map already; the constructor of Sequence sets it before the first
    // operation.
    void event(const char* what) { ++(*events)[QLatin1String(what)]; }

    const ModelFile* image() const { return open >= 0 ? &files[open] : nullptr; }
    ModelFile* image() { return open >= 0 ? &files[open] : nullptr; }

    // The three slot bytes of an entry as an address, if they lie inside the image.
    std::optional<qint64> slotAddress(qint64 entryNumber) const
    {
        const ModelFile* f = image();
        const qint64 at = slotAt(entryNumber);
        if (!f || !f->inside(at, 3))
            return std::nullopt;
        // The low byte comes first: 07 02 C0 gives 0xC00207. The fourth byte of the slot is not
        // used.
        return f->at(at) | f->at(at + 1) << 8 | f->at(at + 2) << 16;
    }

    void message() { ++c.messages; }

    // ---- Load entry, its visits and its skip walk ----
    enum class Visit { Loaded, Stopped, Failed };

    // One attempt to load the entry named by nm. The number is judged before the open image, so a
    // malformed number raises a message even with no image, while a number above the table, or a
    // closed image, stops without one. The two picture flags are set only when the result is
    // Loaded.
    Visit visit(bool& destination, bool& location)
    {
        if (nm.isEmpty())
            nm = QStringLiteral("0");
        std::optional<int> n = entryNumber(nm);
        if (!n) {
            message();
            return Visit::Failed;
        }
        // A negative number becomes entry 0 and the direction turns upward. Without the turn, a
        // downward walk over entries to be skipped would come back to entry 0 for ever.
        if (*n < 0) {
            if (stepdown)
                event("walk turned upward at entry 0");
            nm = QStringLiteral("0");
            stepdown = false;
            n = 0;
        }
        if (*n > kLastEntry || open < 0)
            return Visit::Stopped;
        const ModelFile& f = *image();
        const std::optional<qint64> address = slotAddress(*n);
        const std::optional<qint64> next = slotAddress(*n + 1);
        // Everything is checked before any label changes, so a failed visit leaves the previous
        // entry's texts, entrynum and recordoffset in place. nm may already hold the new number.
        // Entry n + 1 must have a readable slot too, though its own record is not looked at.
        if (!address || !next || !f.inside(*address - kAddressToOffset, 9)) {
            message();
            return Visit::Failed;
        }
        const qint64 record = *address - kAddressToOffset;
        const qint64 slot = slotAt(*n);
        entrynum = *n;
        plo = plainHex(slot);
        l4 = twoDigits(f.at(slot + 2)) + twoDigits(f.at(slot + 1)) + twoDigits(f.at(slot));
        recordoffset = record;
        l5 = plainHex(record);
        loc1 = plainHex(f.at(record + 3));
        loc2 = plainHex(f.at(record + 4));
        nation1 = plainHex(f.at(record + 5));
        nation2 = plainHex(f.at(record + 6));
        QStringList line;
        for (int k = 0; k < 9; ++k)
            line << twoDigits(f.at(record + k));
        we = line.join(u' ');
        entryRead = true;
        // The distance to the next record decides the kind: 0xC00207 - 0xC00200 = 7 is a vorn. For
        // distances of 3 to 6 no branch applies and ds keeps its former text, so such an entry
        // after a sprite is treated as a sprite by the walk as well. Equal or descending addresses
        // count as a possible vorn.
        const qint64 distance = *next - *address;
        if (distance == 7)
            ds = QStringLiteral("vorn");
        else if (distance == 2)
            ds = QStringLiteral("sprite");
        else if (distance < 2 || distance > 7)
            ds = QStringLiteral("possible vorn");
        destText = nm;
        destination = destinationPictures.count(nm) != 0;
        location = locationPictures.count(nm) != 0;
        return Visit::Loaded;
    }

    // The destination picture follows the entry last loaded, while the location picture follows
    // the text passed in. The two differ when the walk runs off the top, because nm then names an
    // entry that was not loaded.
    void paint(const QString& locationText)
    {
        destShown = destinationPictures.count(destText) ? Shown::Picture : Shown::Placeholder;
        locShown = locationPictures.count(locationText) ? Shown::Picture : Shown::Placeholder;
    }

    // Loads the entry in nm and walks on while the options say to skip. With both options on, if 5
    // has no picture, 6 is a sprite with one and 7 is a vorn with one, the walk passes 5 and 6 and
    // ends at 7. It terminates: upward it stops at 1280, and downward it turns once at 0.
    void loadEntry()
    {
        int passedForPictures = 0;
        bool loadedAny = false;
        for (;;) {
            bool destination = false, location = false;
            const Visit v = visit(destination, location);
            if (v == Visit::Failed) {
                // The message has been counted in visit(). If an entry was loaded before the
                // failure, both pictures are painted for that entry, although nm already shows the
                // number that could not be read. If the very first visit fails, the pictures stay
                // as they were.
                if (loadedAny) {
                    event("walk stopped at an entry it cannot read");
                    paint(destText);
                }
                return;
            }
            if (v == Visit::Stopped) {
                // Nothing was loaded, so neither the labels nor the pictures change.
                if (!loadedAny)
                    return;
                event("walk ran off the top");
                if (ignoresprites && ds == QLatin1String("sprite") && passedForPictures > 0)
                    event("walk ran off the top on a sprite, counting on");
                // nm is "1280" here, since the walk goes up one entry at a time. If the last kind
                // shown was a sprite, the number of entries passed for lacking pictures is added:
                // after 30 of them nm ends as "1310".
                if (ignoresprites && ds == QLatin1String("sprite"))
                    nm = QString::number(*entryNumber(nm) + passedForPictures);
                break;
            }
            loadedAny = true;
            // Being passed for lack of pictures takes precedence, and only those entries are
            // counted. A sprite that has a picture is skipped without adding to passedForPictures.
            const bool noPictures = ignorepics && !destination && !location;
            if (noPictures)
                ++passedForPictures;
            else if (!(ignoresprites && ds == QLatin1String("sprite")))
                break;
            nm = QString::number(entrynum + (stepdown ? -1 : 1));
        }
        paint(nm);
    }

    // ---- Main's other operations ----

    // A key that nm receives; only the arrows step.
    void keyInNm(Qt::Key key)
    {
        // Any key-down ends a downward walk, even one that steps nowhere, and also turns an empty
        // nm into "0". Down sets the flag again further on, once the step has succeeded.
        stepdown = false;
        if (nm.isEmpty())
            nm = QStringLiteral("0");
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return;
        const std::optional<int> n = entryNumber(nm);
        // When nm holds no number, next is only a filler and the test below refuses on n. A step
        // past either 16-bit limit is refused as well, leaving the text alone: Up at 32767 raises
        // a message and nm stays 32767.
        const int next = n ? *n + (key == Qt::Key_Up ? 1 : -1) : 0;
        if (!n || next < -32768 || next > 32767) {
            message();
            return;
        }
        nm = QString::number(next);
        if (key == Qt::Key_Down)
            stepdown = true;
        // Without an image the number still changes. Down on an empty nm then leaves "-1", whereas
        // with an image the load turns it back into 0.
        if (open >= 0)
            loadEntry();
    }

    void loadRom(const QString& answer)
    {
        // The file name is asked for only when no image is open. Otherwise the last name is used
        // again and the answer is ignored.
        if (open < 0) {
            ++c.fileDialogs;
            dialogName = answer;
        }
        // The old image is given up before the new one is examined, so a reopening that fails
        // leaves no image open.
        open = -1;
        entryRead = false;
        int check = 0;
        for (int k = 0; k < 2; ++k) {
            // The length test comes before the check byte is read, as a file of kCheckOffset bytes
            // or fewer does not contain it. A cancelled dialog gives an empty name, which matches
            // neither file and ends in the same message as a missing one.
            if (files[k].exists && files[k].path == dialogName && files[k].size() > kCheckOffset) {
                check = files[k].at(kCheckOffset);
                if (check == kCheckByte)
                    open = k;
            }
        }
        if (open < 0) {
            message();
            return;
        }
        // Opening loads whatever nm holds at that moment. After closeRom() that is an empty text,
        // which means entry 0.
        loadEntry();
    }

    // The pictures, entrynum, stepdown and the whole-entry window are left untouched. That window
    // keeps its loadedFrom, so it may apply its bytes again once the same file has been reopened.
    void closeRom()
    {
        open = -1;
        entryRead = false;
        for (QString* text : {&ds, &nm, &loc1, &loc2, &nation1, &nation2, &l5, &l4, &plo, &we})
            text->clear();
    }

    // Writes all or nothing: every offset is inside the open image, or none is written.
    bool write(const QList<std::pair<qint64, int>>& bytes)
    {
        ModelFile* f = image();
        // The whole list is checked before the first byte is stored. With a single loop, a record
        // straddling the end of the file would be written in part and then refused.
        for (const auto& [offset, value] : bytes) {
            if (!f || !f->inside(offset, 1))
                return false;
        }
        for (const auto& [offset, value] : bytes) {
            if (offset == kCheckOffset && value != kCheckByte)
                event("check byte overwritten");
            if (offset >= kTable && offset < kAfterTable)
                event("slot table written");
            if (offset < 0x200)
                event("header written");
            f->bytes[offset] = static_cast<char>(value);
        }
        return true;
    }

    void applyChanges()
    {
        if (open < 0)
            return;
        // An open image is not enough. After an opening whose load failed, no record offset
        // belongs to this image, and the operation is refused with a message.
        if (!entryRead) {
            message();
            return;
        }
        QString* boxes[] = {&loc1, &loc2, &nation1, &nation2};
        // Empty boxes are filled before any box is parsed, so they show "0" even if a later box is
        // then refused.
        for (QString* box : boxes) {
            if (box->isEmpty())
                *box = QStringLiteral("0");
        }
        QList<std::pair<qint64, int>> bytes;
        for (int k = 0; k < 4; ++k) {
            const std::optional<int> value = firstTwoHex(*boxes[k]);
            if (!value) {
                message();
                return;
            }
            // The boxes stand for bytes 3 to 6 of the record. Their texts are not tidied after the
            // write: "1FF" stores 0x1F and stays "1FF", and the whole-record text we is not
            // refreshed either.
            bytes.append({recordoffset + 3 + k, *value});
        }
        if (!write(bytes))
            message();
    }

    void copyToStandard()
    {
        if (open < 0)
            return;
        // Here the entire text must be a byte, unlike in applyChanges(): "1FF" is refused instead
        // of being cut to 1F, "0FF" is 255, and an empty box is refused. The values come from the
        // boxes, not from the record last loaded.
        const std::optional<int> first = wholeHex(nation1);
        const std::optional<int> second = wholeHex(nation2);
        if (!first || !second || !write({{kStandardDestination, *first}, {kStandardDestination + 1, *second}}))
            message();
    }

    // An answer to Copy's question: the entry number, or a refusal (with its message).
    std::optional<int> copyAnswer(const QString& answer)
    {
        ++c.inputs;
        const std::optional<int> n = entryNumber(answer);
        // Negative numbers are valid for entryNumber() but not here: only 0 to 1279 may be copied
        // from or to.
        if (!n || *n < 0 || *n > kLastEntry) {
            message();
            return std::nullopt;
        }
        return n;
    }

    void copy(const QString& sourceText, const QString& targetText)
    {
        if (open < 0) {
            message();
            return;
        }
        const std::optional<int> source = copyAnswer(sourceText);
        if (!source)
            return;
        const std::optional<qint64> sourceAddress = slotAddress(*source);
        // The -1 cannot serve as the refusal by itself, because -1 + 5 = 4 lies inside the image.
        // The missing address therefore has to be tested first, here and in the same pattern
        // below.
        const qint64 from = sourceAddress ? *sourceAddress - kAddressToOffset : -1;
        if (!sourceAddress || !image()->inside(from + 5, 2)) {
            message();
            return;
        }
        // The source is read, and a bad source refused, before the target is asked for. The number
        // of input boxes is therefore one or two, depending on where the copy ends.
        const int destination[2] = {image()->at(from + 5), image()->at(from + 6)};
        const std::optional<int> target = copyAnswer(targetText);
        if (!target)
            return;
        const std::optional<qint64> targetAddress = slotAddress(*target);
        const qint64 to = targetAddress ? *targetAddress - kAddressToOffset : -1;
        if (!targetAddress || !write({{to + 5, destination[0]}, {to + 6, destination[1]}}))
            message();
    }

    // The text grows over the whole sequence, as entry.txt is appended to. It needs no image and
    // no entry read: a fresh window saves entry 0 with an empty record text.
    void save() { log += QStringLiteral("Entry %1:%2\r\n").arg(entrynum).arg(we); }

    void search(const QString& answer)
    {
        ++c.inputs;
        // The length is counted in UTF-16 units, so two digits and one character outside the basic
        // plane make four. Such a text passes here and is refused by wholeHex() with the same
        // single message.
        if (answer.size() != 4) {
            message(); // "Error"
            return;
        }
        const std::optional<int> first = wholeHex(answer.left(2));
        const std::optional<int> second = wholeHex(answer.mid(2));
        if (!first || !second || open < 0) {
            message();
            return;
        }
        // The scan ends at the first match, or with a message at the first entry whose slot or
        // destination bytes lie outside the image. Reaching the end without a match raises no
        // message.
        for (int n = 0; n <= kLastEntry; ++n) {
            const std::optional<qint64> address = slotAddress(n);
            const qint64 record = address ? *address - kAddressToOffset : -1;
            if (!address || !image()->inside(record + 5, 2)) {
                message();
                return;
            }
            if (image()->at(record + 5) == *first && image()->at(record + 6) == *second) {
                event("search found an entry");
                // This message is the notice of a match. The load that follows may raise one of
                // its own, and under the skip options it may end at a later entry than the one
                // found.
                message();
                c.woop = true;
                nm = QString::number(n);
                loadEntry();
                return;
            }
        }
    }

    void editEntireEntry()
    {
        if (open < 0)
            return;
        // An existing window is kept with its texts and its loaded entry. A new one starts at
        // number 0 with nine empty boxes and nothing loaded, so Apply is refused until a load has
        // succeeded. In both cases the main window loads its entry again below.
        if (!entry.exists)
            entry = EntryWindowModel{true, QStringLiteral("0"), QStringList(9, QString()), 0, -1};
        loadEntry();
    }

    // ---- The whole-entry window ----

    void entryLoad()
    {
        const std::optional<int> n = entryNumber(entry.number);
        if (!n) {
            message(); // the entry loaded before stays loaded
            return;
        }
        // Cleared as soon as the number is valid, before the slot is read. If the load then fails,
        // the boxes still show the former bytes, but Apply is refused and cannot write them to an
        // offset they did not come from.
        entry.loadedFrom = -1;
        entry.recordoffset = 0;
        // There is no limit to the table here: -1 reads the slot at 0x1001FC and 1300 the one at
        // 0x101650, whatever bytes lie there.
        const std::optional<qint64> address = slotAddress(*n);
        if (!address) {
            message(); // no image, or the slot outside it
            return;
        }
        entry.recordoffset = *address - kAddressToOffset;
        if (!image()->inside(entry.recordoffset, 9)) {
            message();
            return;
        }
        for (int k = 0; k < 9; ++k)
            entry.boxes[k] = twoDigits(image()->at(entry.recordoffset + k));
        entry.loadedFrom = open;
    }

    void entryApply()
    {
        if (open >= 0 && entry.loadedFrom >= 0 && entry.loadedFrom != open)
            event("whole-entry window refused another image");
        // The open test has to come first, because with no image and nothing loaded both indices
        // are -1 and would compare equal.
        if (open < 0 || entry.loadedFrom != open) {
            message();
            return;
        }
        QList<std::pair<qint64, int>> bytes;
        for (int k = 0; k < 9; ++k) {
            const std::optional<int> value = firstTwoHex(entry.boxes[k]);
            if (!value) {
                message();
                return;
            }
            bytes.append({entry.recordoffset + k, *value});
        }
        if (!write(bytes)) {
            message();
            return;
        }
        // The boxes are filled again from the stored bytes, so a typed "5" turns into "05" and
        // "1FF" into "1F". A refused apply leaves the typed texts alone.
        for (int k = 0; k < 9; ++k)
            entry.boxes[k] = twoDigits(image()->at(entry.recordoffset + k));
    }
};

// ---- Random images -----------------------------------------------------------

using Random = std::mt19937;

// Both ends are included and low must not exceed high. The standard leaves the exact mapping to
// the library, so a seed replays the same run only with the same standard library.
int uniform(Random& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
qint64 uniform64(Random& rng, qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(rng); }
bool chance(Random& rng, double p) { return std::bernoulli_distribution(p)(rng); }
// The list must not be empty. The result refers into it, so with a temporary list, as most callers
// pass, the value has to be copied within the same statement.
template <typename T> const T& pick(Random& rng, const QList<T>& from)
{
    return from[uniform(rng, 0, int(from.size()) - 1)];
}

qint64 randomLength(Random& rng)
{
    // Of 100 draws, about 60 hold the whole table and end anywhere up to full length, 15 are full,
    // 13 end within 64 bytes of the table, 8 cut the table short and 4 cannot be opened at all.
    const int kind = uniform(rng, 0, 99);
    if (kind < 60)
        return uniform64(rng, kAfterTable, kFullLength);
    if (kind < 75)
        return kFullLength;
    if (kind < 88)
        return kAfterTable + uniform(rng, 0, 64); // just past the table
    if (kind < 96)
        return uniform64(rng, kCheckOffset + 1, kAfterTable - 1); // shorter than the table
    return uniform64(rng, 0x200, kCheckOffset); // too short to hold the check byte
}

// A slot address whose record lies somewhere interesting for a file of `length` bytes.
qint64 specialAddress(Random& rng, qint64 length, const QList<qint64>& earlier)
{
    const auto fromOffset = [](qint64 offset) { return offset + kAddressToOffset; };
    // The last offset at which nine bytes still fit, limited to what a three-byte address can
    // reach. For a full image that is 0x400200 - 9 = 0x4001F7.
    const qint64 lastInside = std::min<qint64>(length - 9, 0x4001FF);
    switch (uniform(rng, 0, 9)) {
    case 0: // below 0xBFFE00: a negative record offset
        return chance(rng, 0.3) ? uniform64(rng, 0, 0xFFFF) : uniform64(rng, 0, kAddressToOffset - 1);
    case 1: // in the header
        return fromOffset(uniform64(rng, 0, 0x1FF));
    case 2: // past the end, where the file is short enough to have such addresses
        // A full image ends at 0x4001FF, the highest offset an address can name, so nothing past
        // its end is reachable and the case becomes the straddling one.
        if (length <= 0x4001FF)
            return fromOffset(uniform64(rng, length, 0x4001FF));
        [[fallthrough]];
    case 3: // straddling the end
        // At length - 8 only the ninth byte of the record is missing, and at length - 1 only the
        // first is present. Some of these records still contain the destination bytes 5 and 6, so
        // Copy and search can read what Load Entry refuses.
        return fromOffset(std::min<qint64>(uniform64(rng, length - 8, length - 1), 0x4001FF));
    case 4: // over the table itself, so writes change slots
        // A record at kTable - 8 touches the table with its last byte only, 0x1001F8 + 8 =
        // 0x100200. The range therefore covers each position that overlaps the slots.
        return fromOffset(uniform64(rng, kTable - 8, 0x101602));
    case 5: // over the check byte
        return fromOffset(uniform64(rng, kCheckOffset - 8, kCheckOffset));
    case 6: // over the standard record
        return fromOffset(uniform64(rng, 0xF2ACE - 6, 0xF2AD4));
    case 7: // shared with an earlier entry
        // Two entries then share one record, so writing through one changes what the other shows.
        // With no earlier addresses given, the case falls through to an ordinary one.
        if (!earlier.isEmpty())
            return pick(rng, earlier);
        [[fallthrough]];
    default:
        // A file of about 0x200 bytes has no room for a record after the header. The fixed offset
        // avoids a range whose low end would exceed its high end.
        return fromOffset(lastInside >= 0x200 ? uniform64(rng, 0x200, lastInside) : 0x200);
    }
}

QByteArray randomImage(Random& rng, QString& description)
{
    const qint64 length = randomLength(rng);
    // The chance for each slot to be a special one. Two of the five choices are 0, so a good share
    // of the images has an unbroken table in which long walks and searches can run to the end.
    const double chaos = pick(rng, QList<double>{0.0, 0.0, 0.03, 0.15, 0.5});
    ImageBuilder image(length);
    const qint64 lastInside = std::min<qint64>(length - 9, 0x4001FF);
    const auto insideAddress
        = [&] { return (lastInside >= 0x200 ? uniform64(rng, 0x200, lastInside) : 0x200) + kAddressToOffset; };
    const auto randomRecord = [&] {
        rom::RecordBytes record{};
        // One byte in five comes from the values where the hex text changes shape or the range
        // ends: 0x0F is one digit in plainHex() and 0x10 is two. Uniform bytes alone would hit
        // these rarely.
        for (auto& b : record)
            b = static_cast<std::uint8_t>(chance(rng, 0.2) ? pick(rng, QList<int>{0, 0x0F, 0x10, 0xFF})
                                                           : uniform(rng, 0, 255));
        return record;
    };

    // Slots outside the table, which Copy refuses and the whole-entry window reads.
    if (chance(rng, 0.5)) {
        QList<int> outside;
        for (int n = -64; n < 0; ++n)
            outside << n;
        for (int n = 1281; n < 1345; ++n)
            outside << n;
        // Some of these may fall inside the table. The loop that lays out the table comes later
        // and sets those slots again.
        for (int k = 0; k < 64; ++k)
            outside << uniform(rng, -32768, 32767);
        for (int n : outside) {
            const qint64 address = chance(rng, 0.8) ? insideAddress() : specialAddress(rng, length, {});
            image.slot(n, static_cast<std::int32_t>(address));
            image.record(static_cast<std::int32_t>(address), randomRecord());
        }
    }

    // The table: runs of neighbouring records, as a real table has, broken by special slots.
    QList<qint64> addresses;
    qint64 address = insideAddress();
    // Runs to 1280 inclusive, giving 1281 slots, because entry 1279 needs the slot after it.
    for (int n = 0; n <= kLastEntry + 1; ++n) {
        if (n > 0 && chance(rng, chaos)) {
            address = specialAddress(rng, length, addresses);
        } else if (n > 0) {
            // The distance from the slot before decides what entry n - 1 shows, so these shares
            // set the mix: about 35 percent vorns, 30 percent sprites, 10 percent that keep the
            // former kind, and the rest possible vorns, ahead or behind.
            const int kind = uniform(rng, 0, 99);
            qint64 distance;
            if (kind < 35)
                distance = 7; // vorn
            else if (kind < 65)
                distance = 2; // sprite
            else if (kind < 75)
                distance = uniform(rng, 3, 6); // keeps the kind shown before
            else if (kind < 90)
                distance = uniform(rng, 8, 40);
            else
                distance = uniform(rng, -20, 1);
            address = addresses.back() + distance;
            const qint64 offset = address - kAddressToOffset;
            // A step that leaves the usable range starts a new run elsewhere. This also brings the
            // table back after a special address outside the image, so that one bad slot does not
            // drag the following ones with it.
            if (offset < 0x200 || offset > lastInside)
                address = insideAddress();
        }
        addresses << address;
    }
    for (int n = 0; n <= kLastEntry + 1; ++n) {
        image.slot(n, static_cast<std::int32_t>(addresses[n]));
        image.record(static_cast<std::int32_t>(addresses[n]), randomRecord());
    }
    const bool badCheck = chance(rng, 0.03);
    // A wrong byte is drawn from 0 to 73, just below the 74 that is wanted, so it cannot be right
    // by chance. The check byte is set last, after records that may have been aimed over its
    // offset.
    image.checkByte(badCheck ? static_cast<std::uint8_t>(uniform(rng, 0, 73)) : kCheckByte);
    description = QStringLiteral("%1 bytes, chaos %2%3").arg(length).arg(chaos).arg(badCheck ? ", bad check byte" : "");
    return image.bytes();
}

QByteArray bitmap(const QColor& colour)
{
    QImage image(QSize(2, 2), QImage::Format_RGB888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A file that cannot be prepared aborts the run, since each later comparison with the model
    // would be meaningless.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The offscreen platform says so at every raise of a window; in a long run
// that noise would fill Qt Test's message limit and hide the summary.
QtMessageHandler qtTestHandler = nullptr;
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Only texts with this beginning are dropped; everything else goes on to the handler that was
    // installed before, including the results that Qt Test prints.
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        qtTestHandler(type, context, text);
}

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    // A variable that is unset or not a whole number gives the fallback, so VORN_RANDOM_STEPS=abc
    // runs the default number of steps.
    return ok ? value : fallback;
}

// These two colours must differ from each other and from both placeholders. compare() tells the
// pictures apart by colour alone, and a match would let a missing or swapped picture pass.
const QColor kLocationPicture(200, 0, 0);
const QColor kDestinationPicture(0, 0, 200);
// The order is the order of the bytes in the record: box k holds the byte at recordoffset + k.
const char* const kByteBoxes[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};

// ---- Random texts ------------------------------------------------------------

QString entryText(Random& rng)
{
    const int kind = uniform(rng, 0, 99);
    if (kind < 60)
        return QString::number(uniform(rng, 0, kLastEntry));
    if (kind < 66)
        return QString::number(pick(rng, QList<int>{0, 1, 1278, 1279}));
    // Gives texts such as "0012". They load entry 12, but the picture lookup uses the text as
    // typed and finds nothing, so with the picture option on the walk moves on to entry 13.
    if (kind < 72)
        return QStringLiteral("00") + QString::number(uniform(rng, 0, 99)); // leading zeros
    if (kind < 80)
        return QString::number(pick(rng, QList<int>{1280, 1281, 5000, 8191, 8192, 32767}));
    if (kind < 86)
        return QString::number(pick(rng, QList<int>{-1, -2, -8192, -8193, -32768}));
    // Not all of these are refused: "-0", "-000001", "0000000012" and "000001280" are numbers. The
    // full-width and Arabic digits are not, as only ASCII digits count.
    return pick(rng,
                QStringList{"", "", "abc", " 5", "5 ", "+5", "1.5", "-", "32768", "-32769", "99999", "1e3", "0x10",
                            "-0", "12a", "0000000012", "-000001", "000001280", QStringLiteral("\uFF11\uFF12"),
                            QStringLiteral("\u0663")});
}

// Any signed 16-bit number, or near the ends of the table, or no number at all.
QString wideEntryText(Random& rng)
{
    const int kind = uniform(rng, 0, 99);
    if (kind < 55)
        return QString::number(uniform(rng, 0, kLastEntry));
    if (kind < 75)
        return QString::number(uniform(rng, -32768, 32767));
    if (kind < 90)
        return QString::number(pick(rng, QList<int>{-64, -3, -1, 1280, 1281, 1300, 1344, -32768, 32767, -8192, 8191}));
    return pick(rng, QStringList{"", "x", " 1", "32768", "-32769", "1 2", "+1", QStringLiteral("\uFF15")});
}

QString byteText(Random& rng, const QString& current)
{
    const int kind = uniform(rng, 0, 99);
    if (kind < 25)
        return current;
    if (kind < 75)
        return plainHex(uniform(rng, 0, 255));
    if (kind < 82)
        return plainHex(uniform(rng, 0, 255)).toLower();
    if (kind < 86)
        return QString();
    // Apply and Copy to standard differ on these. "0FF" is stored as 0F by the first and as FF by
    // the second, while "1FF" is stored as 1F by the first and refused by the second.
    if (kind < 93)
        return pick(rng, QStringList{"1FF", "00A", "0FF", "ABC", "100", "0f0"}); // longer than two
    return pick(rng, QStringList{"G", " 1", "x", "-1", "1 ", "  ", QStringLiteral("\u00E9"), "0x",
                                 QStringLiteral("\uFF21"), QStringLiteral("1\u0661")});
}

QString searchText(Random& rng, const Model& model)
{
    const int kind = uniform(rng, 0, 99);
    if (kind < 50 && model.image()) {
        // The destination of some entry, so that the search finds something.
        // Low entries, mostly: the scan stops at the first entry it cannot read.
        const int n = chance(rng, 0.5) ? uniform(rng, 0, 40) : uniform(rng, 0, kLastEntry);
        const std::optional<qint64> address = model.slotAddress(n);
        const qint64 record = address ? *address - kAddressToOffset : -1;
        // If the chosen entry cannot be read, control falls through to the random four digits
        // below, so the draw still yields a well-formed text.
        if (address && model.image()->inside(record + 5, 2)) {
            const QString text = twoDigits(model.image()->at(record + 5)) + twoDigits(model.image()->at(record + 6));
            return chance(rng, 0.3) ? text.toLower() : text;
        }
    }
    if (kind < 70)
        return twoDigits(uniform(rng, 0, 255)) + twoDigits(uniform(rng, 0, 255));
    // The last two are four UTF-16 units: a character outside the basic plane, and full-width digits.
    return pick(rng, QStringList{"", "12", "123", "12345", "12 4", "GGGG", "0x12", " 123", "----",
                                 QStringLiteral("12\U0001F600"), QStringLiteral("\uFF11\uFF12\uFF13\uFF14")});
}

// ---- One sequence ------------------------------------------------------------

struct Tally {
    struct Operation {
        int steps = 0;
        int wrote = 0; // changed an image
        int refused = 0; // showed a message
    };
    QMap<QString, Operation> operations;
    QMap<QString, int> events;
};

// Drives one window and its model side by side. Each operation acts on the window first, then
// calls the model's counterpart with the same texts; step() compares the two afterwards. The
// random draws come from the generator passed in, so the same generator state gives the same
// sequence.
class Sequence {
public:
    Sequence(Random& rng, Tally& tally)
        : rng(rng)
        , tally(tally)
    {
        model.events = &tally.events;
        const QString names[2] = {s.folder.romPath(), s.folder.file(QStringLiteral("other.smc"))};
        for (int k = 0; k < 2; ++k) {
            QString description;
            model.files[k].path = names[k];
            model.files[k].bytes = randomImage(rng, description);
            model.files[k].exists = true;
            writeFile(names[k], model.files[k].bytes);
            images << description;
        }
        // Pictures for some entries; the walk passes over the others while the option asks.
        const double density = pick(rng, QList<double>{0.0, 0.05, 0.3, 0.3, 0.8, 0.8});
        const QByteArray location = bitmap(kLocationPicture), destination = bitmap(kDestinationPicture);
        // Eight pictures lie past the last entry. When a walk runs off the top, nm ends at 1280 or
        // beyond, and the location box must then show a picture if that number has one.
        for (int n = 0; n <= kLastEntry + 8; ++n) {
            if (!chance(rng, density))
                continue;
            // 0 gives a location picture only, 1 a destination picture only, and 2 both. Either
            // one is enough for the walk to stop at the entry.
            const int which = uniform(rng, 0, 2);
            if (which != 1) {
                writeFile(s.folder.picturePath(QStringLiteral("Location"), QString::number(n)), location);
                model.locationPictures.insert(QString::number(n));
            }
            if (which != 0) {
                writeFile(s.folder.picturePath(QStringLiteral("Destination"), QString::number(n)), destination);
                model.destinationPictures.insert(QString::number(n));
            }
        }
        images << QStringLiteral("picture density %1").arg(density);
    }

    QStringList images;
    QStringList history;

    // Runs one random step and returns what went wrong, or nothing.
    QString step()
    {
        model.c = {};
        s.dialogs.clear();
        // The files held what the model held after the step before, which was checked.
        const QByteArray before[2] = {model.files[0].bytes, model.files[1].bytes};
        const QString done = operate();
        history << done;
        const QByteArray after[2] = {fileBytes(model.files[0].path), fileBytes(model.files[1].path)};
        // The statistics are grouped by the text before the first colon: both load rom: reopen and
        // load rom with a file name count as "load rom". An operation's description must therefore
        // begin with its name and a colon, or be the name alone.
        Tally::Operation& counted = tally.operations[done.section(u':', 0, 0)];
        ++counted.steps;
        counted.wrote += after[0] != before[0] || after[1] != before[1];
        counted.refused += !s.dialogs.messages.isEmpty() && !model.c.woop;
        return compare(before, after);
    }

private:
    Random& rng;
    Tally& tally;
    MainSession s;
    Model model;

    // The window is top-level and is looked up afresh each time, as it can be closed and opened
    // again within a sequence. The result is null while it is closed, and entryBox() does not
    // check for that.
    QWidget* entryWindow() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("entireen") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }
    QLineEdit* entryBox(const char* name) const { return entryWindow()->findChild<QLineEdit*>(QLatin1String(name)); }

    // A shortcut as the keyboard gives it when the main window is active, else the item itself.
    void mainCommand(const char* itemName, QKeySequence key)
    {
        // The way in is random, but the effect in the model is the same, except for what the keys
        // themselves do to nm. If the window does not become active, the item is triggered
        // instead, so no step depends on the window system.
        if (chance(rng, 0.5)) {
            if (QApplication::activeWindow() != s.window.get()) {
                s.window->activateWindow();
                (void)QTest::qWaitForWindowActive(s.window.get(), 1000);
            }
            if (QApplication::activeWindow() == s.window.get()) {
                // With the focus in nm it is certain which widget receives the Ctrl key-down. Its
                // effect is put into the model here, before the caller runs the model's operation:
                // Ctrl+L with an empty nm first makes it "0" and ends a downward walk.
                s.box("nm")->setFocus();
                s.key(key[0].key(), key[0].keyboardModifiers());
                // Ctrl goes down in nm before the shortcut fires: a key-down like any other.
                if (key[0].keyboardModifiers() & Qt::ControlModifier)
                    model.keyInNm(Qt::Key_Control);
                return;
            }
        }
        if (QLatin1String(itemName) == QLatin1String("searchdest"))
            s.find<QShortcut>("searchdestShortcut")->activated();
        else
            s.item(itemName)->trigger();
    }

    void typeIntoNm(const QString& text)
    {
        QLineEdit* nm = s.box("nm");
        // Setting the text sends no key event, so clearing leaves stepdown alone. The characters
        // are then sent as key events, because each real key-down resets the flag.
        nm->setText(QString());
        model.nm.clear();
        if (text.isEmpty())
            return; // no key pressed: stepdown stays
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(nm, c.toLatin1());
            else // beyond the keyboard's keys: a key event that carries its text
                QTest::sendKeyEvent(QTest::Click, nm, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        model.stepdown = false;
        model.nm = text;
    }

    // The values index the weights in operate(), so both lists must keep the same order.
    // OperationCount has to stay last, as it gives the array its size.
    enum Operation {
        LoadEntry,
        KeyInNm,
        Option,
        ApplyChanges,
        CopyToStandard,
        Copy,
        Save,
        Search,
        EditEntireEntry,
        EntryLoad,
        EntryApply,
        CloseEntryWindow,
        CloseRom,
        LoadRom,
        OperationCount
    };

    QString operate()
    {
        const bool open = model.open >= 0;
        const bool window = model.entry.exists;
        const bool loaded = model.entry.loadedFrom >= 0;
        // Relative weights, not percentages. With an image open and no entry window they add up to
        // 78, so Load Rom is drawn 4 times in 78; with the image closed it is 30 in 104. A weight
        // of 0 rules an operation out, which keeps the entry window's operations from running
        // without a window.
        const double weights[OperationCount] = {14,
                                                12,
                                                4,
                                                12,
                                                5,
                                                8,
                                                4,
                                                6,
                                                double(window ? 3 : 6),
                                                double(window ? 9 : 0),
                                                double(window ? (loaded ? 10 : 1) : 0),
                                                double(window ? 1 : 0),
                                                3,
                                                double(open ? 4 : 30)};
        switch (std::discrete_distribution<int>(std::begin(weights), std::end(weights))(rng)) {
        case LoadEntry:
            return loadEntry();
        case KeyInNm:
            return keyInNm();
        case Option:
            return option();
        case ApplyChanges:
            return applyChanges();
        case CopyToStandard:
            return copyToStandard();
        case Copy:
            return copy();
        case Save:
            mainCommand("sventry", QKeySequence(Qt::Key_F2));
            model.save();
            return QStringLiteral("save");
        case Search:
            return search();
        case EditEntireEntry:
            mainCommand("eden", QKeySequence(Qt::Key_F1));
            model.editEntireEntry();
            return QStringLiteral("edit entire entry");
        case EntryLoad:
            return entryLoad();
        case EntryApply:
            return entryApply();
        case CloseEntryWindow:
            entryWindow()->close();
            // A deferred deletion caused by closing is carried out at once, so the old window
            // cannot be found again by the comparison or by a later opening.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            model.entry = {};
            return QStringLiteral("close entry window");
        case CloseRom:
            return closeRom();
        default:
            return loadRom();
        }
    }

    QString loadEntry()
    {
        const QString text = entryText(rng);
        typeIntoNm(text);
        const bool f4 = chance(rng, 0.5);
        if (f4)
            mainCommand("loaden", QKeySequence(Qt::Key_F4));
        else
            s.click("loade");
        model.loadEntry();
        return QStringLiteral("load: \"%1\" by %2").arg(text, f4 ? "F4" : "the button");
    }

    QString keyInNm()
    {
        // Two draws in three are arrows. Shift and Home stand for keys that do not step but still
        // end a downward walk and fill an empty nm.
        const Qt::Key key = pick(
            rng, QList<Qt::Key>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Shift, Qt::Key_Home});
        const Qt::KeyboardModifiers modifiers = chance(rng, 0.1) ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(s.box("nm"), key, modifiers);
        // Shift goes down first: a key-down of its own.
        if (modifiers)
            model.keyInNm(Qt::Key_Shift);
        model.keyInNm(key);
        return QStringLiteral("key in nm: %1%2").arg(modifiers ? "Shift+" : "", QKeySequence(key).toString());
    }

    QString option()
    {
        const bool sprites = chance(rng, 0.5);
        if (sprites) {
            mainCommand("igsprts", QKeySequence(Qt::CTRL | Qt::Key_I));
            model.ignoresprites = !model.ignoresprites;
        } else {
            mainCommand("igpics", QKeySequence(Qt::CTRL | Qt::Key_E));
            model.ignorepics = !model.ignorepics;
        }
        return QStringLiteral("option: %1").arg(sprites ? "igsprts" : "igpics");
    }

    QString applyChanges()
    {
        QStringList typed;
        const std::pair<const char*, QString*> boxes[]
            = {{"loc1", &model.loc1}, {"loc2", &model.loc2}, {"nation1", &model.nation1}, {"nation2", &model.nation2}};
        // The pointer leads into the model, so the text is updated there and in the window from
        // the same draw. byteText() may return the current text, which leaves that box as the last
        // operation left it.
        for (const auto& [name, text] : boxes) {
            *text = byteText(rng, *text);
            s.box(name)->setText(*text);
            typed << QLatin1Char('"') + *text + QLatin1Char('"');
        }
        s.click("Command3");
        model.applyChanges();
        return QStringLiteral("apply changes: %1").arg(typed.join(u' '));
    }

    QString copyToStandard()
    {
        // Otherwise the boxes keep what an earlier load, apply or typing left in them, including
        // texts this operation must refuse.
        if (chance(rng, 0.5)) {
            model.nation1 = byteText(rng, model.nation1);
            model.nation2 = byteText(rng, model.nation2);
            s.box("nation1")->setText(model.nation1);
            s.box("nation2")->setText(model.nation2);
        }
        s.click("Command2");
        model.copyToStandard();
        return QStringLiteral("copy to standard: \"%1\" \"%2\"").arg(model.nation1, model.nation2);
    }

    QString copy()
    {
        const auto answer
            = [this] { return chance(rng, 0.75) ? QString::number(uniform(rng, 0, kLastEntry)) : entryText(rng); };
        const QString source = answer(), target = answer();
        // Both answers are supplied although the second question may not come. Whether it was
        // asked shows in the number of input boxes that compare() checks.
        s.dialogs.inputAnswers = QStringList{source, target};
        s.click("copy");
        model.copy(source, target);
        return QStringLiteral("copy: \"%1\" to \"%2\"").arg(source, target);
    }

    QString search()
    {
        const QString text = searchText(rng, model);
        s.dialogs.inputAnswers = QStringList{text};
        mainCommand("searchdest", QKeySequence(Qt::Key_F3));
        model.search(text);
        return QStringLiteral("search: \"%1\"").arg(text);
    }

    QString entryLoad()
    {
        const QString text = wideEntryText(rng);
        model.entry.number = text;
        entryBox("entrynumber")->setText(text);
        QTest::mouseClick(entryWindow()->findChild<QPushButton*>(QStringLiteral("loadentry")), Qt::LeftButton);
        model.entryLoad();
        return QStringLiteral("entry window load: \"%1\"").arg(text);
    }

    QString entryApply()
    {
        // Mostly a byte or two changed, sometimes every box anew.
        const bool all = chance(rng, 0.2);
        for (int k = 0; k < 9; ++k) {
            if (all || chance(rng, 0.2)) {
                // Four changes in five are valid bytes, so that most applies go through. The rest
                // may be texts that are cut, refused or left as they are.
                model.entry.boxes[k]
                    = chance(rng, 0.8) ? twoDigits(uniform(rng, 0, 255)) : byteText(rng, model.entry.boxes[k]);
                entryBox(kByteBoxes[k])->setText(model.entry.boxes[k]);
            }
        }
        // Taken before the model applies, because a successful apply rewrites the boxes and the
        // history would no longer show what was typed.
        const QString typed = model.entry.boxes.join(u'|');
        QTest::mouseClick(entryWindow()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        model.entryApply();
        return QStringLiteral("entry window apply: %1").arg(typed);
    }

    QString closeRom()
    {
        if (chance(rng, 0.5)) {
            s.item("close")->trigger();
        } else {
            // Ctrl+C closes the image only where no text box claims it for copying.
            s.window->activateWindow();
            // The focus on a button also keeps the Ctrl key-down away from nm, so the model's
            // stepdown needs no change here, unlike in mainCommand().
            s.button("loade")->setFocus();
            if (QApplication::focusWidget() == s.button("loade"))
                s.key(Qt::Key_C, Qt::ControlModifier);
            else
                s.item("close")->trigger();
        }
        model.closeRom();
        return QStringLiteral("close rom");
    }

    QString loadRom()
    {
        const int kind = uniform(rng, 0, 99);
        QString answer;
        if (kind < 70)
            answer = model.files[0].path;
        else if (kind < 85)
            answer = model.files[1].path;
        else if (kind < 93)
            answer = QString(); // cancelled
        else
            answer = s.folder.file(QStringLiteral("missing.smc"));
        // With an image open the program is expected to reopen it without asking. No answer is
        // queued then, and a dialog that appears all the same fails the comparison.
        if (model.open < 0)
            s.dialogs.fileAnswers = QStringList{answer};
        mainCommand("load", QKeySequence(Qt::CTRL | Qt::Key_L));
        const bool wasOpen = model.open >= 0;
        model.loadRom(answer);
        return wasOpen ? QStringLiteral("load rom: reopen") : QStringLiteral("load rom: \"%1\"").arg(answer);
    }

    // ---- After every step ----

    QString compare(const QByteArray (&before)[2], const QByteArray (&after)[2]) const
    {
        // All differences of a step are gathered rather than only the first, since one wrong load
        // usually shows in several boxes. An empty result means that the window and the model
        // agree.
        QStringList wrong;
        const auto same = [&](const QString& what, const QString& shown, const QString& expected) {
            if (shown != expected)
                wrong << QStringLiteral("%1 shows \"%2\", expected \"%3\"").arg(what, shown, expected);
        };

        // The messages: as many as the model says, and never more than one
        // but for the search's notice of a match.
        const qsizetype messages = s.dialogs.messages.size();
        QStringList shownMessages;
        for (const ShownMessage& m : s.dialogs.messages)
            shownMessages << m.title + QStringLiteral(": ") + m.text.section(u'\n', 0, 0);
        if (messages != model.c.messages)
            wrong << QStringLiteral("%1 messages, expected %2 [%3]")
                         .arg(messages)
                         .arg(model.c.messages)
                         .arg(shownMessages.join(" / "));
        if (messages > (model.c.woop ? 2 : 1))
            wrong << QStringLiteral("more than one message: [%1]").arg(shownMessages.join(" / "));
        if (s.dialogs.inputs.size() != model.c.inputs)
            wrong << QStringLiteral("%1 input boxes, expected %2").arg(s.dialogs.inputs.size()).arg(model.c.inputs);
        if (s.dialogs.fileDialogs != model.c.fileDialogs)
            wrong << QStringLiteral("%1 file dialogs, expected %2").arg(s.dialogs.fileDialogs).arg(model.c.fileDialogs);
        if (s.dialogs.unanswered != 0)
            wrong << QStringLiteral("a box was asked for that the model did not expect");

        // Both images, byte for byte; their lengths never change.
        for (int k = 0; k < 2; ++k) {
            const QByteArray& now = after[k];
            if (now.size() != before[k].size())
                wrong << QStringLiteral("%1 changed its length from %2 to %3")
                             .arg(model.files[k].path)
                             .arg(before[k].size())
                             .arg(now.size());
            // A rule checked without relying on the model's bytes: an operation that reports a
            // failure must have left both files alone. The notice of a match is not a failure, so
            // a search is allowed that one message.
            if (now != before[k] && messages > (model.c.woop ? 1 : 0))
                wrong
                    << QStringLiteral("%1 was written by an operation that showed a message").arg(model.files[k].path);
            if (now != model.files[k].bytes) {
                QStringList differences;
                // Lists at most twelve bytes, and only up to the shorter of the two lengths. A
                // difference in length alone therefore leaves the list empty and is reported by
                // the length check above.
                for (qint64 at = 0; at < std::min(now.size(), model.files[k].size()) && differences.size() < 12; ++at) {
                    if (now[at] != model.files[k].bytes[at])
                        differences << QStringLiteral("0x%1: %2 not %3")
                                           .arg(plainHex(at), twoDigits(static_cast<unsigned char>(now[at])),
                                                twoDigits(model.files[k].at(at)));
                }
                wrong
                    << QStringLiteral("%1 differs from the model: %2").arg(model.files[k].path, differences.join(", "));
            }
        }
        if (s.image.isOpen() != (model.open >= 0))
            wrong << QStringLiteral("the image is %1, expected %2")
                         .arg(s.image.isOpen() ? "open" : "closed", model.open >= 0 ? "open" : "closed");

        const QByteArray log = fileBytes(s.folder.file(QStringLiteral("entry.txt")));
        // The whole log is compared, but only its last 80 characters are reported, because it
        // keeps growing through the sequence.
        if (log != model.log.toLatin1())
            wrong << QStringLiteral("entry.txt holds \"%1\", expected \"%2\"")
                         .arg(QString::fromLatin1(log.right(80)), model.log.right(80));

        // What the main window shows.
        same("nm", s.text("nm"), model.nm);
        same("ds", s.text("ds"), model.ds);
        same("plo", s.text("plo"), model.plo);
        same("l4", s.text("l4"), model.l4);
        same("l5", s.text("l5"), model.l5);
        same("we", s.text("we"), model.we);
        same("loc1", s.text("loc1"), model.loc1);
        same("loc2", s.text("loc2"), model.loc2);
        same("nation1", s.text("nation1"), model.nation1);
        same("nation2", s.text("nation2"), model.nation2);
        if (s.item("igsprts")->isChecked() != model.ignoresprites || s.item("igpics")->isChecked() != model.ignorepics)
            wrong << QStringLiteral("the option items disagree with the model");
        const auto picture = [&](const char* box, Shown expected, const QColor& own, const QColor& placeholder) {
            const QColor shown = shownColour(s.picture(box));
            // Comparing with the entry's own colour also catches a location picture shown in the
            // destination box, which is then reported as a wrong colour.
            if (shown != (expected == Shown::Picture ? own : placeholder))
                wrong << QStringLiteral("%1 shows the %2")
                             .arg(box,
                                  shown == own               ? "entry picture"
                                      : shown == placeholder ? "placeholder"
                                                             : "wrong colour");
        };
        picture("locpic", model.locShown, kLocationPicture, kLocationPlaceholder);
        picture("destpic", model.destShown, kDestinationPicture, kDestinationPlaceholder);

        // What the whole-entry window shows.
        QWidget* window = entryWindow();
        // A mismatch is reported before any box is touched, since entryBox() would follow a null
        // pointer if the window were missing.
        if (bool(window) != model.entry.exists) {
            wrong << QStringLiteral("the whole-entry window is %1").arg(window ? "open" : "not open");
        } else if (window) {
            same("entrynumber", entryBox("entrynumber")->text(), model.entry.number);
            for (int k = 0; k < 9; ++k)
                same(kByteBoxes[k], entryBox(kByteBoxes[k])->text(), model.entry.boxes[k]);
        }
        return wrong.join(QStringLiteral("\n  "));
    }
};

} // namespace

class RandomOperationsTest : public QObject {
    Q_OBJECT
private slots:
    void sequencesMatchTheModel();
};

void RandomOperationsTest::sequencesMatchTheModel()
{
    const int seed = environmentNumber("VORN_RANDOM_SEED", 20240607);
    const int sequences = environmentNumber("VORN_RANDOM_SEQUENCES", 20);
    const int steps = environmentNumber("VORN_RANDOM_STEPS", 40);
    const int only = environmentNumber("VORN_RANDOM_ONLY", -1);

    qtTestHandler = qInstallMessageHandler(dropPlatformNoise);
    // QFAIL returns from this function, so the former handler is restored by the guard and not by
    // a line at the end.
    const auto restore = qScopeGuard([] { qInstallMessageHandler(qtTestHandler); });

    Tally tally;
    QElapsedTimer clock;
    clock.start();
    int ran = 0;
    for (int k = 0; k < sequences; ++k) {
        if (only >= 0 && k != only)
            continue;
        // Each sequence has its own generator, made from the seed and its number. Skipping the
        // others with VORN_RANDOM_ONLY therefore does not change what sequence k draws.
        std::seed_seq seeds{seed, k};
        Random rng(seeds);
        Sequence sequence(rng, tally);
        for (int step = 0; step < steps; ++step) {
            const QString failure = sequence.step();
            if (!failure.isEmpty()) {
                const QStringList last = sequence.history.mid(std::max<qsizetype>(0, sequence.history.size() - 12));
                // The three texts go into one last arg() call, which replaces its markers in a
                // single pass. A percent sign and digit within a text would otherwise be taken for
                // a marker.
                QFAIL(qPrintable(
                    QStringLiteral("seed %1, sequence %2 (replay with VORN_RANDOM_SEED=%1 VORN_RANDOM_ONLY=%2), "
                                   "step %3\n images: %4\n steps so far (last 12):\n  %5\n wrong:\n  %6")
                        .arg(seed)
                        .arg(k)
                        .arg(step)
                        .arg(sequence.images.join(QStringLiteral("; ")), last.join(QStringLiteral("\n  ")), failure)));
            }
        }
        ++ran;
    }
    qInfo("%d sequences x %d steps, seed %d, %.1f s", ran, steps, seed, clock.elapsed() / 1000.0);
    // Shows whether a run exercised what it should: an operation with no writes, or with nothing
    // but refusals, was hardly tested. The event lines below do the same for the rare paths.
    for (auto it = tally.operations.cbegin(); it != tally.operations.cend(); ++it)
        qInfo("  %-22s %6d steps, %6d wrote, %6d refused", qPrintable(it.key()), it->steps, it->wrote, it->refused);
    for (auto it = tally.events.cbegin(); it != tally.events.cend(); ++it)
        qInfo("  %6d x %s", it.value(), qPrintable(it.key()));
}

QTEST_MAIN(RandomOperationsTest)
#include "test_random_operations.moc"
