// The longest skip walk, and a held Down key, against the file work they
// cannot avoid.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/bench_walk [rounds]

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "support/main_session.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kVisits = 2560;
constexpr int kBurstKeys = 30;
constexpr double kKeyRepeatMilliseconds = 33;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The entry of each visit of the longest walk: down from 1279 to 0, then up again.
int visitedEntry(int visit) { return visit < 1280 ? 1279 - visit : visit - 1280; }

// The two picture tests of every visit: the part of a walk no reading can save.
unsigned pictureTests(const MainSession& s)
{
    unsigned found = 0;
    const QString location = s.folder.path() + "/Location/";
    const QString destination = s.folder.path() + "/Destination/";
    for (int visit = 0; visit < kVisits; ++visit) {
        const QString name = QString::number(visitedEntry(visit)) + ".bmp";
        found += testFile(destination + name).result == FileTest::Result::Exists;
        found += testFile(location + name).result == FileTest::Result::Exists;
    }
    return found;
}

double pictureTestMilliseconds(const MainSession& s)
{
    const Clock::time_point start = Clock::now();
    const unsigned found = pictureTests(s);
    const double ms = millisecondsSince(start);
    if (found != 0)
        qFatal("the bench folder holds pictures");
    return ms;
}

// The first measure of the walk's cost: 19 single-byte reads and the two picture tests a visit.
double byteFloorMilliseconds(MainSession& s)
{
    const Clock::time_point start = Clock::now();
    unsigned sum = 0;
    for (int visit = 0; visit < kVisits; ++visit) {
        for (int k = 0; k < 19; ++k)
            sum += s.image.read(0x100200 + 4 * visitedEntry(visit) + (k % 3));
    }
    sum += pictureTests(s);
    const double ms = millisecondsSince(start);
    if (sum == 0xFFFFFFFF)
        std::puts(""); // keep the reads
    return ms;
}

double walkMilliseconds(MainSession& s)
{
    s.box("nm")->setText("1280");
    const Clock::time_point start = Clock::now();
    s.key(Qt::Key_Down);
    const double ms = millisecondsSince(start);
    if (s.text("nm") != QStringLiteral("1280"))
        qFatal("the walk ended at %s, not 1280", qPrintable(s.text("nm")));
    return ms;
}

// A held Down key: the key-downs of one burst, sent back to back.
double burstMilliseconds(MainSession& s)
{
    s.box("nm")->setText("640");
    const Clock::time_point start = Clock::now();
    for (int k = 0; k < kBurstKeys; ++k)
        s.key(Qt::Key_Down);
    return millisecondsSince(start);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    MainSession s;
    s.box("nm")->setText("1280");
    s.open(ImageBuilder());
    s.box("nm")->setFocus();

    double walk = 1e9, byteFloor = 1e9, pictureFloor = 1e9, burst = 1e9;
    for (int round = 0; round < rounds; ++round) {
        walk = std::min(walk, walkMilliseconds(s));
        byteFloor = std::min(byteFloor, byteFloorMilliseconds(s));
        pictureFloor = std::min(pictureFloor, pictureTestMilliseconds(s));
        burst = std::min(burst, burstMilliseconds(s));
    }
    std::printf("longest walk (%d visits): %.2f ms\n", kVisits, walk);
    std::printf("byte floor (%d x 19 single-byte reads and the picture tests): %.2f ms\n", kVisits, byteFloor);
    std::printf("picture-test floor (%d file tests): %.2f ms\n", 2 * kVisits, pictureFloor);
    std::printf("walk / byte floor: %.2f\n", walk / byteFloor);
    std::printf("burst of %d Down key-downs from 640: %.2f ms of work, sent over %.0f ms\n", kBurstKeys, burst,
                kBurstKeys * kKeyRepeatMilliseconds);
    std::printf("walk / picture-test floor: %.2f\n", walk / pictureFloor);
    return 0;
}
