// A write that the file system refuses leaves the file and the index as they were. The failure is
// real: the process's file size limit (RLIMIT_FSIZE) makes write() fail with EFBIG.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "box_test_support.h"
#include "boxstore/box_store_error.h"

namespace boxstore {
namespace {

using test::ByteVector;

// Limits the size of files this process may write, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

class WriteFailureTest : public ::testing::Test {
protected:
    WriteFailureTest() : m_store(m_dir.path()), m_box(m_store.openBox("box")) {
        m_box->put("kept", "old");
        m_box->put("gone", 1);
        m_before = test::readFile(m_box->dataFilePath());
        m_box->watch("kept", [this](const ChangeEvent& e) { m_events.push_back(e); });
        m_box->watch("new", [this](const ChangeEvent& e) { m_events.push_back(e); });
        m_box->watch("gone", [this](const ChangeEvent& e) { m_events.push_back(e); });
    }

    void expectUnchanged() {
        EXPECT_EQ(test::readFile(m_box->dataFilePath()), m_before);
        EXPECT_EQ(m_box->toMap(),
                  (std::vector<std::pair<Key, Value>>{{"gone", 1}, {"kept", "old"}}));
        EXPECT_EQ(m_box->deletedEntries(), 0u);
    }

    test::TempDir m_dir;
    BoxStore m_store;
    std::shared_ptr<Box> m_box;
    ByteVector m_before;
    std::vector<ChangeEvent> m_events;
};

TEST_F(WriteFailureTest, FailedPutAllIsUndoneWithEvents) {
    // Room for a few bytes: the batch starts to land, then fails; the start is cut off again.
    for (rlim_t room : {rlim_t{0}, rlim_t{5}}) {
        SCOPED_TRACE(room);
        m_events.clear();
        {
            FileSizeLimit limit(m_before.size() + room);
            EXPECT_THROW(m_box->putAll({{"kept", "new value"}, {"new", 2}}), BoxStoreError);
        }
        expectUnchanged();
        const std::vector<ChangeEvent> expected{
            {"kept", "new value"},
            {"new", 2},  // applied at once
            {"new", Value()},
            {"kept", "old"},  // undone, newest first
        };
        ASSERT_EQ(m_events.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(m_events[i].key, expected[i].key) << i;
            EXPECT_EQ(m_events[i].value, expected[i].value) << i;
        }
    }
}

TEST_F(WriteFailureTest, FailedDeleteIsUndone) {
    {
        FileSizeLimit limit(m_before.size());
        EXPECT_THROW(m_box->deleteAll({"gone", "kept"}), BoxStoreError);
    }
    expectUnchanged();
    ASSERT_EQ(m_events.size(), 4u);
    EXPECT_EQ(m_events[2].key, Key("kept"));
    EXPECT_EQ(m_events[2].value, Value("old"));
    EXPECT_EQ(m_events[3].key, Key("gone"));
    EXPECT_EQ(m_events[3].value, Value(1));
}

TEST_F(WriteFailureTest, BoxWorksAgainAfterTheFailureAndReopensClean) {
    {
        FileSizeLimit limit(m_before.size() + 3);
        EXPECT_THROW(m_box->put("new", 2), BoxStoreError);
    }
    m_box->put("new", 3);
    m_store.closeAll();
    test::LogCapture log;
    BoxStore reopened(m_dir.path());
    auto box = reopened.openBox("box");
    EXPECT_TRUE(log.lines().empty()) << "no torn frame was left behind";
    EXPECT_EQ(box->get("new"), Value(3));
    EXPECT_EQ(box->length(), 3u);
}

}  // namespace
}  // namespace boxstore
