/*
 * Checks the library's search normalisation, the three sorts, the section, folder and search
 * filters, and the date text, using table-driven cases run through LibraryLister.
 */
#include "library/model/LibraryQuery.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace brivo::library;

namespace {

// Builds a record whose created value is 1000 - updated, so sorting by created reverses the
// updated order: updated 10 gives created 990.
NotebookRecord nb(const QString& id, const QString& name, double updated = 0, const QString& subject = {},
                  std::optional<QString> folder = {}, bool fav = false)
{
    NotebookRecord r;
    r.id = id;
    r.name = name;
    r.updated = updated;
    r.created = 1000 - updated;
    // An empty subject leaves the field absent rather than set to an empty string.
    if (!subject.isEmpty())
        r.subject = subject;
    r.folder = std::move(folder);
    r.fav = fav;
    return r;
}

QStringList ids(const std::vector<NotebookRecord>& notebooks, const std::vector<int>& shown)
{
    QStringList out;
    for (int i : shown)
        out << notebooks[size_t(i)].id;
    return out;
}

} // namespace

TEST(LibraryQuery, NormalizesVietnameseForSearch)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"  Ôn thi THPT ", "on thi thpt"},
        {"Đại số Vở", "dai so vo"},
        {"ĐƯỜNG TRÒN", "duong tron"},
        {"Toán 12", "toan 12"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeForSearch(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(LibraryQuery, SortsNamesInVietnameseOrderWithNumbers)
{
    std::vector<NotebookRecord> list{nb("a", "Vở 10"),  nb("b", "vở 1"),   nb("c", "Vở 2"),   nb("d", "Đại số"),
                                     nb("e", "Dai so"), nb("f", "Ôn thi"), nb("g", "On tap"), nb("h", "Bài 1")};
    LibraryQuery q;
    q.sort = LibrarySort::Name;
    // Vietnamese order puts "D" before "Đ" and "O" before "Ô", ignores case for "vở 1", and
    // compares digit runs as numbers, giving 1, 2, 10.
    EXPECT_EQ(ids(list, LibraryLister().list(list, {}, q)), (QStringList{"h", "e", "d", "g", "f", "b", "c", "a"}));
}

TEST(LibraryQuery, SortsByDateNewestFirstWithMissingDatesLast)
{
    std::vector<NotebookRecord> list{nb("old", "A", 10), nb("none", "B", 0), nb("new", "C", 30)};
    LibraryQuery q;
    EXPECT_EQ(ids(list, LibraryLister().list(list, {}, q)), (QStringList{"new", "old", "none"}));
    q.sort = LibrarySort::Created; // created = 1000 - updated in this fixture
    // The record with updated 0 has the largest created value, 1000, so it leads the created
    // order.
    EXPECT_EQ(ids(list, LibraryLister().list(list, {}, q)), (QStringList{"none", "old", "new"}));
}

TEST(LibraryQuery, FiltersBySectionFolderAndSearch)
{
    // There is one folder, f1; "gone" names no folder, so the record in it counts as top level.
    const std::vector<FolderRecord> folders{{"f1", "Toán", {}, "br", 0, {}}};
    const std::vector<NotebookRecord> list{
        nb("top", "Vở nháp", 5),
        nb("inF", "Hình học", 4, "Ôn thi THPT", QString("f1")),
        nb("ghost", "Lạc thư mục", 3, {}, QString("gone")), // its folder no longer exists
        nb("fav", "Yêu thích", 2, {}, QString("f1"), true),
    };
    const LibraryLister lister;
    // Each case lists the ids expected in updated order, newest first. "inside folder" keeps inF
    // and fav from f1. A search ignores the query folder, and so does the Favourites section.
    // Favourites plus a search that only non-favourites match gives nothing.
    const struct {
        const char* name;
        LibraryQuery query;
        QStringList expected;
    } cases[] = {
        {"top level", {LibrarySection::All, std::nullopt, "", LibrarySort::Updated}, {"top", "ghost"}},
        {"inside folder", {LibrarySection::All, QString("f1"), "", LibrarySort::Updated}, {"inF", "fav"}},
        {"search by subject without accents", {LibrarySection::All, std::nullopt, "on thi", LibrarySort::Updated}, {"inF"}},
        {"search reaches every folder", {LibrarySection::All, QString("f1"), "vo nhap", LibrarySort::Updated}, {"top"}},
        {"favourites everywhere", {LibrarySection::Favourites, std::nullopt, "", LibrarySort::Updated}, {"fav"}},
        {"favourites and search", {LibrarySection::Favourites, std::nullopt, "hinh", LibrarySort::Updated}, {}},
        {"no match", {LibrarySection::All, std::nullopt, "xyz", LibrarySort::Updated}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(list, lister.list(list, folders, c.query)), c.expected) << c.name;
}

TEST(LibraryQuery, FormatsDatesForTodayAndEarlierDays)
{
    // now is 09:00 local time. The cases cover earlier the same day, its midnight, one minute
    // before that midnight, and the same clock time a year earlier.
    const qint64 now = QDateTime(QDate(2025, 3, 1), QTime(9, 0)).toMSecsSinceEpoch();
    const struct {
        QDateTime when;
        const char* text;
    } cases[] = {
        {QDateTime(QDate(2025, 3, 1), QTime(8, 5)), "Hôm nay 08:05"},
        {QDateTime(QDate(2025, 3, 1), QTime(0, 0)), "Hôm nay 00:00"},
        {QDateTime(QDate(2025, 2, 28), QTime(23, 59)), "28/02/2025"},
        {QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "01/03/2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatLibraryDate(double(c.when.toMSecsSinceEpoch()), now), QString::fromUtf8(c.text));
}
