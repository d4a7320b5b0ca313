#include <gtest/gtest.h>

#include <vector>

#include "core/bloc/cubit.h"

namespace {

struct CountState {
    int count = 0;
    bool operator==(const CountState&) const = default;
};

class CounterCubit : public Cubit<CountState> {
public:
    CounterCubit() : Cubit(CountState{}) {}
    void set(int value) { emit(CountState{value}); }
};

TEST(CubitTest, PublishesOnlyChangedStatesToCurrentListeners) {
    CounterCubit cubit;
    std::vector<int> seen;
    Subscription subscription = cubit.listen([&](const CountState& s) { seen.push_back(s.count); });
    cubit.set(1);
    cubit.set(1);
    cubit.set(2);
    subscription.cancel();
    cubit.set(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(cubit.state().count, 3);
}

TEST(CubitTest, NothingIsPublishedAfterClose) {
    CounterCubit cubit;
    int calls = 0;
    Subscription subscription = cubit.listen([&](const CountState&) { ++calls; });
    cubit.close();
    cubit.set(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cubit.state().count, 0);
    EXPECT_TRUE(cubit.isClosed());
}

TEST(CubitTest, AListenerMayUnsubscribeAnotherDuringDelivery) {
    CounterCubit cubit;
    Subscription second;
    int secondCalls = 0;
    Subscription first = cubit.listen([&](const CountState&) { second.cancel(); });
    second = cubit.listen([&](const CountState&) { ++secondCalls; });
    cubit.set(1);
    EXPECT_EQ(secondCalls, 0);
}

TEST(CubitTest, SubscriptionMayOutliveTheCubit) {
    Subscription subscription;
    {
        CounterCubit cubit;
        subscription = cubit.listen([](const CountState&) {});
    }
    subscription.cancel();  // must not touch the destroyed cubit
    SUCCEED();
}

}  // namespace
