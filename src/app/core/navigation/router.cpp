#include "core/navigation/router.h"

#include "core/dependency_injection/service_registry.h"

namespace {

// Before the shell registers its router (a screen built on its own, in a tool or a test) there
// is nowhere to go: every move is ignored.
class DetachedRouter final : public Router {
public:
    void go(const QString&, const QVariant&) override {}
    void push(const QString&, const QVariant&) override {}
    void pop() override {}
    bool canPop() const override { return false; }
    void back() override {}
    bool hasRoute(const QString&) const override { return false; }
    QString location() const override { return {}; }
    QWidget* topScreen() const override { return nullptr; }
    QMetaObject::Connection onLocationChanged(QObject*,
                                              std::function<void(const QString&)>) override {
        return {};
    }
};

}  // namespace

Router& Router::of() {
    if (sl.isRegistered<Router>()) {
        return *sl.get<Router>();
    }
    static DetachedRouter detached;
    return detached;
}
