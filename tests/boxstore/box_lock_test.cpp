#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "box_test_support.h"
#include "boxstore/box_store_error.h"

namespace boxstore {
namespace {

// Runs a child process that opens the box and keeps it open until told to stop.
class BoxHolder {
public:
    explicit BoxHolder(const std::string& folder) {
        int ready[2];
        int stop[2];
        if (::pipe(ready) != 0 || ::pipe(stop) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            char status = 'n';
            try {
                BoxStore store(folder);
                auto box = store.openBox("shared");
                box->put("holder", true);
                status = 'y';
                (void)!::write(ready[1], &status, 1);
                char ignored;
                (void)!::read(stop[0], &ignored, 1);
            } catch (...) {
                (void)!::write(ready[1], &status, 1);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stop[0]);
        m_stop = stop[1];
        char status = 0;
        m_holding = ::read(ready[0], &status, 1) == 1 && status == 'y';
        ::close(ready[0]);
    }
    ~BoxHolder() { release(); }

    bool holding() const { return m_holding; }
    void release() {
        if (m_pid > 0) {
            ::close(m_stop);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_stop = -1;
    bool m_holding = false;
};

TEST(BoxLock, BoxOpenInAnotherProcessCannotBeOpened) {
    test::TempDir dir;
    BoxHolder holder(dir.path());
    ASSERT_TRUE(holder.holding());

    // A compaction file of the holder must survive the refused open.
    test::writeFile(dir.file("shared.boxc"), {1, 2, 3});
    BoxStore store(dir.path());
    try {
        store.openBox("shared");
        ADD_FAILURE() << "opened a box held by another process";
    } catch (const BoxStoreError& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot open box \"shared\": it is already open in another process.");
        EXPECT_FALSE(e.isDamagedData()) << "a held box is not damaged: nothing may be set aside";
    }
    EXPECT_FALSE(store.isBoxOpen("shared"));
    EXPECT_TRUE(test::exists(dir.file("shared.lock"))) << "the holder's lock file is left alone";
    EXPECT_TRUE(test::exists(dir.file("shared.boxc")));

    holder.release();  // the child closes its store: lock file deleted
    EXPECT_FALSE(test::exists(dir.file("shared.lock")));
    auto box = store.openBox("shared");
    EXPECT_EQ(box->get("holder"), Value(true));
}

TEST(BoxLock, SecondStoreOnTheSameFolderIsRefusedToo) {
    test::TempDir dir;
    BoxStore first(dir.path());
    first.openBox("one");
    BoxStore second(dir.path());
    EXPECT_THROW(second.openBox("one"), BoxStoreError);
    first.closeBox("one");
    EXPECT_NO_THROW(second.openBox("one"));
}

TEST(BoxLock, StaleLockFileFromAnEndedProcessIsReused) {
    test::TempDir dir;
    test::writeFile(dir.file("stale.lock"), {'x'});
    BoxStore store(dir.path());
    store.openBox("stale");
    EXPECT_EQ(test::readFile(dir.file("stale.lock")).size(), 0u) << "truncated and locked again";
}

}  // namespace
}  // namespace boxstore
