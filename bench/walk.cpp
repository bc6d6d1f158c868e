// The longest skip walk against the file work it cannot avoid.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/bench_walk [rounds]

#include <chrono>
#include <cstdio>

#include "platform/files.h"
#include "support/main_session.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What 2,560 visits must do at the least: 19 single-byte reads and two picture tests each.
double floorMilliseconds(MainSession& s)
{
    const Clock::time_point start = Clock::now();
    unsigned sum = 0;
    const QString location = s.folder.path() + "/Location/";
    const QString destination = s.folder.path() + "/Destination/";
    for (int visit = 0; visit < 2560; ++visit) {
        const int n = visit < 1280 ? 1279 - visit : visit - 1280;
        for (int k = 0; k < 19; ++k)
            sum += s.image.read(0x100200 + 4 * n + (k % 3));
        const QString name = QString::number(n) + ".bmp";
        sum += testFile(destination + name).result == FileTest::Result::Exists;
        sum += testFile(location + name).result == FileTest::Result::Exists;
    }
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

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    MainSession s;
    s.box("nm")->setText("1280");
    s.open(ImageBuilder());

    double bestWalk = 1e9, bestFloor = 1e9;
    for (int round = 0; round < rounds; ++round) {
        bestWalk = std::min(bestWalk, walkMilliseconds(s));
        bestFloor = std::min(bestFloor, floorMilliseconds(s));
    }
    std::printf("longest walk (2,560 visits): %.2f ms\n", bestWalk);
    std::printf("floor (2,560 x 19 reads, 5,120 file tests): %.2f ms\n", bestFloor);
    std::printf("ratio: %.2f\n", bestWalk / bestFloor);
    return 0;
}
