// Library timings with 500 notebooks (first load, search keystroke, re-sort, return to the
// library, each with the repaint of the visible grid) and opening a 50 MB notebook from the
// library to the board's first painted frame. Prints the median and worst of each.
#include "bench/board/BenchNotebook.h"

#include "app/bridge/HomeStack.h"
#include "board/model/Snapshot.h"
#include "board/ui/BoardPane.h"
#include "common/MemorySettingsStore.h"
#include "library/store/SqliteKvStore.h"
#include "library/ui/LibraryScreen.h"
#include "library/ui/NotebookThumbnail.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace brivo;

namespace {

// Takes the element at index size/2 as the median, so 120 values use index 60. ms must not be
// empty.
void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %7.2f ms   worst %7.2f ms   (n=%zu)\n", what, ms[ms.size() / 2], ms.back(), ms.size());
}

// Times each call of step on its own and passes the index, so a step can cycle through its inputs.
std::vector<double> timeIt(int n, const std::function<void(int)>& step)
{
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        step(i);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

void fillLibrary(KvStore& store, library::LibraryModel& model)
{
    model.load();
    // All 500 notebooks share one cover, made from an empty notebook.
    const QByteArray thumb = library::notebookThumbnail(board::NotebookContent{});
    const char* subjects[] = {"Ôn thi THPT", "Toán 12", "Vật lý 11", "Hoá học", "Ngữ văn"};
    for (int i = 0; i < 500; ++i) {
        // Names run from "Vở 1" to "Vở 500", subjects cycle through the five entries, and even
        // indices get the ocean cover while odd ones get none.
        const QString id = model.create(QStringLiteral("Vở %1").arg(i + 1), QString::fromUtf8(subjects[i % 5]),
                                        i % 2 ? QStringLiteral("none") : QStringLiteral("ocean"), "grid", std::nullopt);
        store.set("nbthumb:" + id, thumb);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The variable is set before the QApplication is built, so the offscreen platform is the one
    // that gets loaded.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    library::SqliteKvStore store;
    if (!store.open(dir.filePath("notebooks.db")))
        return 1;
    ManualClock clock(QDateTime::currentMSecsSinceEpoch());
    MemorySettingsStore settings;
    {
        library::LibraryModel seed(store, clock);
        fillLibrary(store, seed);
    }
    library::LibraryModel model(store, clock);
    board::BoardSession session(store);
    QWidget window;
    window.resize(1280, 800);
    auto* home = new bridge::HomeStack(model, session, settings, clock, &window);
    home->resize(1280, 800);

    QElapsedTimer first;
    first.start();
    home->start();
    window.show();
    // Repainting directly draws the grid inside the measured time instead of leaving it to a later
    // event.
    home->screen().grid().viewport()->repaint();
    std::printf("%-44s %7.2f ms\n", "first load (500 notebooks, covers) + paint", double(first.nsecsElapsed()) / 1e6);
    QApplication::processEvents();

    QListView& grid = home->screen().grid();
    auto* search = home->screen().findChild<QLineEdit*>("libSearch");
    // Types "on thi" one key at a time and then deletes back to empty. Twelve entries over 120
    // steps make ten full rounds.
    const char* texts[] = {"o", "on", "on ", "on t", "on th", "on thi", "on th", "on t", "on ", "on", "o", ""};
    report("search keystroke + repaint", timeIt(120, [&](int i) {
               search->setText(QString::fromUtf8(texts[i % 12]));
               grid.viewport()->repaint();
           }));
    report("re-sort (name / updated / created) + repaint", timeIt(60, [&](int i) {
               home->screen().setSort(i % 3 == 0   ? library::LibrarySort::Name
                                      : i % 3 == 1 ? library::LibrarySort::Updated
                                                   : library::LibrarySort::Created);
               grid.viewport()->repaint();
           }));
    report("section switch (all / favourites) + repaint", timeIt(60, [&](int i) {
               // Odd steps show All and even steps show Favourites, so every step changes the
               // section.
               home->screen().setSection(i % 2 ? library::LibrarySection::All : library::LibrarySection::Favourites);
               grid.viewport()->repaint();
           }));
    home->screen().setSection(library::LibrarySection::All);

    // A 50 MB notebook, opened from the library to the board's first frame.
    const QString bigId = model.create("Vở 50 MB", "", "br", "grid", std::nullopt);
    const QByteArray text = board::serializeBoard(board::bench::makeLargeNotebook(3000, 100, 31));
    store.set("nb:" + bigId, text);
    std::printf("large notebook: %.1f MB\n", double(text.size()) / (1024 * 1024));
    // Each of the five opens includes the board's repaint and the events that follow it.
    report("open 50 MB notebook to first frame", timeIt(5, [&](int) {
               home->openNotebook(bigId);
               home->boardPane().repaint();
               QApplication::processEvents();
           }));
    home->showLibrary();
    std::vector<double> readMs, parseMs, openMs, paintMs;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        // Reading and parsing are timed here on their own. openNotebook below repeats both as part
        // of its own time, as the label for openMs states.
        const KvRead read = store.get("nb:" + bigId);
        readMs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const auto parsed = board::parseSnapshot(read.value);
        parseMs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        home->openNotebook(bigId);
        openMs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        home->boardPane().repaint();
        paintMs.push_back(double(t.nsecsElapsed()) / 1e6);
        // The loop returns to the library each time, so every open starts from the same screen.
        home->showLibrary();
    }
    report("  of which: store read", readMs);
    report("  of which: snapshot parse", parseMs);
    report("  board open (read+parse+load+serialize)", openMs);
    report("  first frame paint", paintMs);
    report("return to library with 500 notebooks + paint", timeIt(20, [&](int) {
               home->showLibrary();
               grid.viewport()->repaint();
           }));
    return 0;
}
