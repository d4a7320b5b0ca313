#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

#include "core/services/window_service.h"

namespace {

class RecordingWindowManager : public platform::WindowManager {
public:
    QStringList calls;
    bool failOnReady = false;
    Options lastOptions;

    void ensureInitialized() override { calls << "ensureInitialized"; }
    void waitUntilReadyToShow(const Options& options, std::function<void()> onReady) override {
        calls << "waitUntilReadyToShow";
        lastOptions = options;
        if (failOnReady) {
            throw std::runtime_error("window gone");
        }
        onReady();
    }
    void setMinimumSize(QSize size) override { calls << QStringLiteral("min %1x%2").arg(size.width()).arg(size.height()); }
    void setMaximumSize(QSize size) override { calls << QStringLiteral("max %1x%2").arg(size.width()).arg(size.height()); }
    void setResizable(bool resizable) override { calls << (resizable ? "resizable" : "fixed"); }
    void show() override { calls << "show"; }
    void focus() override { calls << "focus"; }
};

TEST(WindowServiceTest, FixesCentresAndShowsTheWindowOnce) {
    auto manager = std::make_shared<RecordingWindowManager>();
    WindowService service(manager);
    service.initialize();
    EXPECT_TRUE(service.isInitialized());
    EXPECT_EQ(manager->calls,
              (QStringList{"ensureInitialized", "waitUntilReadyToShow", "min 665x850", "max 665x850",
                           "fixed", "show", "focus", "min 665x850", "max 665x850", "fixed"}));
    EXPECT_EQ(manager->lastOptions.size, QSize(665, 850));
    EXPECT_TRUE(manager->lastOptions.center);
    EXPECT_EQ(manager->lastOptions.minimumSize, QSize(665, 850));
    EXPECT_EQ(manager->lastOptions.maximumSize, QSize(665, 850));

    manager->calls.clear();
    service.initialize();
    EXPECT_TRUE(manager->calls.isEmpty());
}

TEST(WindowServiceTest, AFailureIsSwallowedAndTheNextCallTriesAgain) {
    auto manager = std::make_shared<RecordingWindowManager>();
    manager->failOnReady = true;
    WindowService service(manager);
    EXPECT_NO_THROW(service.initialize());
    EXPECT_FALSE(service.isInitialized());

    manager->failOnReady = false;
    manager->calls.clear();
    service.initialize();
    EXPECT_TRUE(service.isInitialized());
    EXPECT_TRUE(manager->calls.contains("show"));
}

TEST(WindowServiceTest, NoWindowManagerIsAFailureNotACrash) {
    WindowService service(nullptr);
    EXPECT_NO_THROW(service.initialize());
    EXPECT_FALSE(service.isInitialized());
}

}  // namespace
