#include "features/reader/word/presentation/docx_search_controller.h"

void DocxSearchController::search(const QString& query) {
    m_query = query;
    m_matches.clear();
    findIn(0);
    m_current = m_matches.isEmpty() ? -1 : 0;
    ++m_choice;
    notify();
}

void DocxSearchController::appendBlocks(const QStringList& blocks) {
    if (blocks.isEmpty()) return;
    const int first = int(m_blocks.size());
    m_blocks += blocks;
    const qsizetype before = m_matches.size();
    findIn(first);
    if (m_matches.size() == before) return;
    if (m_current < 0) {
        m_current = 0;
        ++m_choice;
    }
    notify();
}

void DocxSearchController::findIn(int firstBlock) {
    if (m_query.isEmpty()) return;
    const QString needle = m_query.toLower();
    for (int b = firstBlock; b < m_blocks.size(); ++b) {
        const QString text = m_blocks.at(b).toLower();
        for (int at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
            m_matches.append({b, at, int(needle.size())});
        }
    }
}

void DocxSearchController::nextMatch() {
    if (m_matches.isEmpty()) return;
    m_current = (m_current + 1) % m_matches.size();
    ++m_choice;
    notify();
}

void DocxSearchController::previousMatch() {
    if (m_matches.isEmpty()) return;
    m_current = (m_current - 1 + m_matches.size()) % m_matches.size();
    ++m_choice;
    notify();
}

void DocxSearchController::goToMatch(int index) {
    if (index < 0 || index >= m_matches.size() || index == m_current) return;
    m_current = index;
    ++m_choice;
    notify();
}

void DocxSearchController::clear() {
    m_query.clear();
    m_matches.clear();
    m_current = -1;
    ++m_choice;
    notify();
}

Subscription DocxSearchController::addListener(std::function<void()> listener) {
    const int id = m_nextListener++;
    m_listeners->append({id, std::move(listener)});
    std::weak_ptr<QList<std::pair<int, std::function<void()>>>> weak = m_listeners;
    return Subscription([weak, id] {
        if (auto listeners = weak.lock()) {
            listeners->removeIf([id](const auto& entry) { return entry.first == id; });
        }
    });
}

void DocxSearchController::notify() {
    const auto snapshot = *m_listeners;
    for (const auto& [id, listener] : snapshot) listener();
}
