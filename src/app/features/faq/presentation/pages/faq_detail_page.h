#pragma once

#include <optional>

#include "core/navigation/route_page.h"
#include "features/faq/domain/entities/faq_item.h"

class AppBar;
class IconView;
class QLabel;
class QPushButton;
class QStackedWidget;

// Route /faq/detail: one question with its answer, copy, share and the helpful vote.
class FaqDetailPage : public RoutePage {
    Q_OBJECT
public:
    explicit FaqDetailPage(const FaqItem& item, QWidget* parent = nullptr);

    // The route's extra object when it is a FaqItem.
    static std::optional<FaqItem> itemFrom(const QVariant& extra);

    // The vote shown: none until one is read or cast.
    std::optional<bool> shownVote() const { return m_vote; }

protected:
    void retranslate() override;

private:
    QWidget* buildCategoryChip(QWidget* parent) const;
    QWidget* buildAnswerCard(QWidget* parent);
    QWidget* buildVoteSection(QWidget* parent);
    std::optional<bool> storedVote() const;
    void copyAnswer();
    void shareAnswer();
    void castVote(bool helpful);
    void showVote(std::optional<bool> vote);

    FaqItem m_item;
    std::optional<bool> m_vote;
    AppBar* m_bar = nullptr;
    QStackedWidget* m_voteStack = nullptr;
    IconView* m_voteIcon = nullptr;
    QLabel* m_voteText = nullptr;
};
