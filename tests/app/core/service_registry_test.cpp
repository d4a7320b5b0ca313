#include <gtest/gtest.h>

#include "core/dependency_injection/service_registry.h"

namespace {

struct Counter {
    static inline int built = 0;
    Counter() { ++built; }
};
struct Widget {
    std::shared_ptr<Counter> counter;
};
struct Unregistered {};
struct SelfNeeding {};

class ServiceRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.reset();
        Counter::built = 0;
    }
    ServiceRegistry registry;
};

TEST_F(ServiceRegistryTest, LazySingletonIsBuiltOnFirstResolutionAndShared) {
    registry.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });
    EXPECT_EQ(Counter::built, 0);
    auto first = registry.get<Counter>();
    auto second = registry.get<Counter>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Counter::built, 1);
}

TEST_F(ServiceRegistryTest, FactoryBuildsANewInstanceEveryTimeAndKeepsNone) {
    registry.registerFactory<Counter>([] { return std::make_shared<Counter>(); });
    auto first = registry.get<Counter>();
    auto second = registry.get<Counter>();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.use_count(), 1);
}

TEST_F(ServiceRegistryTest, DependenciesResolveThemselvesOnDemand) {
    registry.registerFactory<Widget>([this] { return std::make_shared<Widget>(Widget{registry.get<Counter>()}); });
    registry.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });
    EXPECT_EQ(registry.get<Widget>()->counter, registry.get<Widget>()->counter);
    EXPECT_EQ(Counter::built, 1);
}

TEST_F(ServiceRegistryTest, InstanceNamesAreSeparateKeys) {
    registry.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); }, "a");
    registry.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); }, "b");
    EXPECT_TRUE(registry.isRegistered<Counter>("a"));
    EXPECT_FALSE(registry.isRegistered<Counter>());
    EXPECT_NE(registry.get<Counter>("a"), registry.get<Counter>("b"));
}

TEST_F(ServiceRegistryTest, UnregisteredTypeFailsWithItsName) {
    EXPECT_FALSE(registry.isRegistered<Unregistered>());
    try {
        registry.get<Unregistered>("box");
        FAIL() << "expected an error";
    } catch (const ServiceRegistryError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Unregistered"), std::string::npos) << message;
        EXPECT_NE(message.find("\"box\""), std::string::npos) << message;
    }
}

TEST_F(ServiceRegistryTest, ACycleIsReportedInsteadOfRecursingForever) {
    registry.registerLazySingleton<SelfNeeding>([this] {
        registry.get<SelfNeeding>();
        return std::make_shared<SelfNeeding>();
    });
    EXPECT_THROW(registry.get<SelfNeeding>(), ServiceRegistryError);
}

}  // namespace
