#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "core/bloc/cubit.h"
#include "core/bloc/subscription.h"
#include "core/documents/collection_list_updates.h"
#include "core/services/analytics_service.h"
#include "core/utils/optional_analytics.h"

// A list of stored entries that several screens show for the whole run: a loading flag, an
// error text, a list-or-grid mode that follows a setting shared with other lists, and loads
// that wait on other threads. `Traits` names:
//   State            has `isLoading`, `viewMode`, `error` and `copyWith(State::Changes)`, which
//                    clears `error` unless it is given
//   Entry            one entry of the list
//   ViewModeSetting  `read()`, `write(mode)` and `watch(onChange)` giving a Subscription
//   kEntries         the State's list member; kEntriesChange the same member of State::Changes
//   toggled(mode)    the other mode; name(mode) its name in the usage log
// UI thread.
template <typename Traits>
class StoredListCubit : public Cubit<typename Traits::State> {
public:
    using State = typename Traits::State;
    using Entry = typename Traits::Entry;
    using Entries = QList<Entry>;
    using ViewMode = decltype(State{}.viewMode);

    // Switches list and grid: the setting is written without waiting, so the other lists follow
    // through their own watches.
    void toggleViewMode() {
        const ViewMode next = Traits::toggled(this->state().viewMode);
        m_viewMode.write(next);
        if (m_analytics) {
            m_analytics->trackViewModeChanged(Traits::name(next), m_screenName);
        }
        showViewMode(next);
    }

    // A document renamed or deleted on disk: the shown entries follow at once (the stored
    // records are the repository's business).
    void onDocumentDeleted(const QString& documentId) {
        showEntries(CollectionListUpdates::withoutDocument(entries(), documentId));
    }
    void onDocumentRenamed(const DocumentEntity& old, const DocumentEntity& renamed) {
        showEntries(CollectionListUpdates::withRenamedDocument(entries(), old, renamed));
    }

    // Stops following the view mode, then closes.
    void close() override {
        m_viewModeWatch.cancel();
        Cubit<State>::close();
    }

protected:
    using Changes = typename State::Changes;
    using Fetch = std::function<QCoro::Task<Entries>()>;

    // `screenName` is the list's name in the usage log.
    StoredListCubit(typename Traits::ViewModeSetting viewMode, QString screenName)
        : Cubit<State>(State{}),
          m_viewMode(std::move(viewMode)),
          m_screenName(std::move(screenName)),
          m_analytics(analyticsIfRegistered()) {
        showViewMode(m_viewMode.read());
        m_viewModeWatch = m_viewMode.watch([this](ViewMode mode) {
            if (!this->isClosed() && mode != this->state().viewMode) {
                showViewMode(mode);
            }
        });
    }

    // Re-reads the view mode and shows loading, then the entries `fetch` gives, or its failure
    // as the error with the shown entries kept. Only the newest of overlapping loads shows its
    // outcome; nothing is touched when the holder is destroyed meanwhile.
    QCoro::Task<void> load(Fetch fetch) {
        const std::weak_ptr<bool> alive = m_alive;
        const std::uint64_t generation = ++m_loads;
        Changes loading;
        loading.isLoading = true;
        loading.viewMode = m_viewMode.read();
        this->emit(this->state().copyWith(std::move(loading)));
        std::optional<Entries> entries;
        QString failure;
        try {
            entries = co_await fetch();
        } catch (const std::exception& error) {
            failure = failureText(error);
        }
        if (alive.expired() || generation != m_loads) {
            co_return;
        }
        Changes done;
        done.isLoading = false;
        if (entries) {
            done.*Traits::kEntriesChange = std::move(*entries);
        } else {
            done.error = failure;
        }
        this->emit(this->state().copyWith(std::move(done)));
    }

    const Entries& entries() const { return this->state().*Traits::kEntries; }

    // A state with these entries, the error cleared.
    void showEntries(Entries entries) {
        Changes changes;
        changes.*Traits::kEntriesChange = std::move(entries);
        this->emit(this->state().copyWith(std::move(changes)));
    }

    void showError(const std::exception& error) {
        Changes changes;
        changes.error = failureText(error);
        this->emit(this->state().copyWith(std::move(changes)));
    }

    // Expires when this holder is destroyed; a coroutine checks it after each wait.
    std::weak_ptr<bool> aliveToken() const { return m_alive; }
    const std::shared_ptr<AnalyticsService>& analytics() const { return m_analytics; }

private:
    void showViewMode(ViewMode mode) {
        Changes changes;
        changes.viewMode = mode;
        this->emit(this->state().copyWith(std::move(changes)));
    }

    typename Traits::ViewModeSetting m_viewMode;
    QString m_screenName;
    std::shared_ptr<AnalyticsService> m_analytics;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::uint64_t m_loads = 0;
    // Last, so that it is cancelled before the members its listener uses go.
    Subscription m_viewModeWatch;
};
