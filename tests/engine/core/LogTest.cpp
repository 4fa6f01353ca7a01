#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/Log.h"

namespace enginetest {
namespace {

// The book keeps its texts in blocks: entries written long before, and copies a handler kept, must still read
// right after the book has taken further blocks, and a line longer than a block is kept whole.
TEST(LogBook, EntriesAndKeptCopiesReadBackAfterTheBookTakesFurtherBlocks) {
    eng::LogBook book;
    std::vector<eng::LogEntry> seen;
    book.Written.Add([&](const eng::LogEntry& e) { seen.push_back(e); });
    const std::string longLine(200 * 1024, 'x');
    book.Write(eng::LogLevel::Warning, "first", "Cat.A");
    for (int i = 0; i < 5000; ++i)
        book.Write(eng::LogLevel::Trace, "line " + std::to_string(i) + std::string(40, '.'), i % 2 ? "Cat.A" : "");
    book.Write(eng::LogLevel::Error, longLine, "Cat.B");
    book.Write(eng::LogLevel::Info, "last");

    ASSERT_EQ(book.Entries().size(), 5003u);
    ASSERT_EQ(seen.size(), 5003u);
    for (const std::vector<eng::LogEntry>* entries :
         {&book.Entries(), static_cast<const std::vector<eng::LogEntry>*>(&seen)}) {
        const auto& e = *entries;
        EXPECT_EQ(e[0].message, "first");
        EXPECT_EQ(e[0].category, "Cat.A");
        EXPECT_EQ(e[0].level, eng::LogLevel::Warning);
        EXPECT_EQ(e[4000].message, "line 3999" + std::string(40, '.'));
        EXPECT_EQ(e[4000].category, "Cat.A");
        EXPECT_EQ(e[4001].category, "");
        EXPECT_EQ(e[5001].message, longLine);
        EXPECT_EQ(e[5001].category, "Cat.B");
        EXPECT_EQ(e[5002].message, "last");
    }
    // Each category is kept once.
    EXPECT_EQ(book.Entries()[0].category.data(), book.Entries()[4000].category.data());
    EXPECT_TRUE(book.Contains(eng::LogLevel::Info, "last"));
    EXPECT_TRUE(book.ContainsFragment("line 2500"));
}

// A handler may log again: the outer line reaches the later handlers intact although the entries moved.
TEST(LogBook, AHandlerThatLogsAgainLeavesTheLineItIsHandedIntact) {
    eng::LogBook book;
    std::vector<std::string> seen;
    book.Written.Add([&](const eng::LogEntry& e) {
        if (e.message == "outer")
            for (int i = 0; i < 2000; ++i) book.Write(eng::LogLevel::Trace, "inner");
    });
    book.Written.Add([&](const eng::LogEntry& e) {
        if (e.message != "inner") seen.emplace_back(e.message);
    });
    book.Write(eng::LogLevel::Trace, "outer", "Cat");
    EXPECT_EQ(seen, std::vector<std::string>{"outer"});
    EXPECT_EQ(book.Entries().size(), 2001u);
    EXPECT_EQ(book.Entries()[0].message, "outer");
}

}  // namespace
}  // namespace enginetest
