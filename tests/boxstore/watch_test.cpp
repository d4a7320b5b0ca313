#include <gtest/gtest.h>

#include "box_test_support.h"

namespace boxstore {
namespace {

struct Recorder {
    std::vector<ChangeEvent> events;
    std::function<void(const ChangeEvent&)> callback() {
        return [this](const ChangeEvent& e) { events.push_back(e); };
    }
    std::vector<Value> values() const {
        std::vector<Value> out;
        for (const ChangeEvent& e : events) {
            out.push_back(e.value);
        }
        return out;
    }
};

TEST(Watch, DeliversTheChangesOfOneKeyInOrder) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    box->put("other", 0);
    Recorder recorder;
    box->watch("k", recorder.callback());

    box->put("k", 1);
    box->put("other", 1);
    box->putAll({{"k", 2}, {"x", 0}, {"k", 3}});
    box->remove("k");
    box->remove("k");  // absent: no event
    box->put("k", 4);
    box->deleteAll({"k", "absent"});
    box->put("k", Value());
    box->clear();
    EXPECT_EQ(recorder.values(),
              (std::vector<Value>{1, 2, 3, Value(), 4, Value(), Value(), Value()}));
    for (const ChangeEvent& e : recorder.events) {
        EXPECT_EQ(e.key, Key("k"));
    }
}

TEST(Watch, EventsArriveAfterTheWriteAndStayOrderedWhenAWatcherWrites) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    std::vector<std::string> seen;
    box->watch("a", [&](const ChangeEvent& e) {
        // The value is already readable and on disk when the event arrives.
        EXPECT_EQ(box->get("a"), e.value);
        seen.push_back("a=" + std::to_string(e.value.as<std::int64_t>()));
        if (e.value == Value(1)) {
            box->put("b", 10);
        }
    });
    box->watch("b", [&](const ChangeEvent& e) {
        seen.push_back("b=" + std::to_string(e.value.as<std::int64_t>()));
    });
    box->putAll({{"a", 1}, {"b", 2}});
    EXPECT_EQ(seen, (std::vector<std::string>{"a=1", "b=2", "b=10"}));
}

TEST(Watch, UnwatchAndCloseEndTheStream) {
    test::TempDir dir;
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    Recorder kept;
    Recorder dropped;
    box->watch(1, kept.callback());
    const WatchId id = box->watch(1, dropped.callback());
    box->put(1, "a");
    box->unwatch(id);
    box->put(1, "b");
    box->close();
    EXPECT_EQ(kept.values(), (std::vector<Value>{"a", "b"}));
    EXPECT_EQ(dropped.values(), (std::vector<Value>{"a"}));

    auto reopened = store.openBox("box");  // replay raises no events
    reopened->put(1, "c");
    EXPECT_EQ(kept.values().size(), 2u);
}

TEST(Watch, ThrowingWatcherDoesNotFailTheWrite) {
    test::TempDir dir;
    test::LogCapture log;
    BoxStore store(dir.path());
    auto box = store.openBox("box");
    Recorder after;
    box->watch("k", [](const ChangeEvent&) { throw std::runtime_error("boom"); });
    box->watch("k", after.callback());
    EXPECT_NO_THROW(box->put("k", 1));
    EXPECT_EQ(after.values(), std::vector<Value>{1});
    EXPECT_EQ(log.lines(), std::vector<std::string>{"A box watcher failed: boom"});
}

}  // namespace
}  // namespace boxstore
