#include <QTest>

#include <gtest/gtest.h>

#include "core/document_views/entry_animation.h"
#include "document_view_fixtures.h"

using document_view_tests::ManualClock;

namespace {

struct StaggerCase {
    int row;
    qint64 delayMs;
};

class EntryStagger : public testing::TestWithParam<StaggerCase> {};

TEST_P(EntryStagger, StartsAfterItsPlaceInTheWaveOfSix) {
    ManualClock clock;
    EntryAnimation animation(clock.function());
    const StaggerCase c = GetParam();
    const QString key = QStringLiteral("all_list_x");

    EXPECT_DOUBLE_EQ(animation.progress(key, c.row), 0.0);  // first shown now
    clock.now += c.delayMs;
    EXPECT_DOUBLE_EQ(animation.progress(key, c.row), 0.0) << "not before its start";
    clock.now += EntryAnimation::kDurationMs / 2;
    EXPECT_DOUBLE_EQ(animation.progress(key, c.row), 0.5);
    clock.now += EntryAnimation::kDurationMs / 2;
    EXPECT_DOUBLE_EQ(animation.progress(key, c.row), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Rows, EntryStagger,
                         testing::Values(StaggerCase{0, 0}, StaggerCase{1, 35}, StaggerCase{5, 175},
                                         StaggerCase{6, 0}, StaggerCase{7, 35}, StaggerCase{12, 0},
                                         StaggerCase{13, 35}));

TEST(EntryAnimation, FramesRunFromHiddenToRestWithASlightOvershoot) {
    const EntryAnimation::Frame start = EntryAnimation::frameAt(0.0);
    EXPECT_DOUBLE_EQ(start.opacity, 0.0);
    EXPECT_DOUBLE_EQ(start.offsetFraction, 0.08);
    EXPECT_DOUBLE_EQ(start.scale, 0.8);

    const EntryAnimation::Frame end = EntryAnimation::frameAt(1.0);
    EXPECT_DOUBLE_EQ(end.opacity, 1.0);
    EXPECT_DOUBLE_EQ(end.offsetFraction, 0.0);
    EXPECT_DOUBLE_EQ(end.scale, 1.0);

    qreal largestScale = 0;
    qreal previousOffset = 1;
    for (int step = 1; step < 100; ++step) {
        const EntryAnimation::Frame frame = EntryAnimation::frameAt(step / 100.0);
        largestScale = std::max(largestScale, frame.scale);
        EXPECT_LT(frame.offsetFraction, previousOffset) << "slides up all the way";
        previousOffset = frame.offsetFraction;
        EXPECT_GT(frame.opacity, 0.0);
        EXPECT_LE(frame.opacity, 1.0);
    }
    EXPECT_GT(largestScale, 1.0);
    EXPECT_LT(largestScale, 1.05);
}

TEST(EntryAnimation, ItemsKeepTheirStartWhenTheListChangesAroundThem) {
    ManualClock clock;
    EntryAnimation animation(clock.function());
    animation.progress(QStringLiteral("a"), 7);  // starts at +35
    animation.progress(QStringLiteral("b"), 8);
    clock.now += 10;
    animation.retainOnly({QStringLiteral("a")});

    // Now at row 0 of the new list, but its start stays where it was.
    EXPECT_DOUBLE_EQ(animation.progress(QStringLiteral("a"), 0), 0.0);
    clock.now += 25 + 150;
    EXPECT_DOUBLE_EQ(animation.progress(QStringLiteral("a"), 0), 0.5);
    EXPECT_FALSE(animation.isKnown(QStringLiteral("b")));
}

TEST(EntryAnimation, AnItemRemovedBeforeItsStartIsForgotten) {
    ManualClock clock;
    EntryAnimation animation(clock.function());
    const QString key = QStringLiteral("all_grid_/docs/a.pdf");
    animation.progress(key, 7);  // due at +35
    clock.now += 20;
    animation.retainOnly({});
    EXPECT_FALSE(animation.isKnown(key));

    // Shown again later: a fresh start from that moment, not the cancelled one.
    clock.now += 100;
    EXPECT_DOUBLE_EQ(animation.progress(key, 7), 0.0);
    clock.now += 35 + 150;
    EXPECT_DOUBLE_EQ(animation.progress(key, 7), 0.5);
}

TEST(EntryAnimation, DrivesRepaintsOnlyWhileAnItemRuns) {
    ManualClock clock;
    EntryAnimation animation(clock.function());
    EXPECT_FALSE(animation.isAnimating());
    animation.progress(QStringLiteral("a"), 3);
    EXPECT_TRUE(animation.isAnimating());

    clock.now += 105 + EntryAnimation::kDurationMs;
    int frames = 0;
    QObject::connect(&animation, &EntryAnimation::frameRequested, [&] { ++frames; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !animation.isAnimating(); }, 2000));
    EXPECT_GE(frames, 1) << "a last frame paints the item at rest";

    // A finished item neither restarts the timer nor animates again.
    EXPECT_DOUBLE_EQ(animation.progress(QStringLiteral("a"), 3), 1.0);
    EXPECT_FALSE(animation.isAnimating());
}

}  // namespace
