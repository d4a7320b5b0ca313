#include "features/faq/presentation/pages/faq_detail_page.h"

#include <QClipboard>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/dependency_injection/service_registry.h"
#include "core/navigation/router.h"
#include "core/services/analytics_service.h"
#include "core/services/share_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/utils/optional_analytics.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/page_scaffold.h"
#include "core/widgets/snackbar.h"
#include "features/faq/domain/usecases/faq_use_cases.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kCopiedMessageMs = 2000;

QPushButton* pillButton(const QString& text, MaterialIcon icon, const char* objectName,
                        QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setProperty("variant", QStringLiteral("outlined"));
    button->setIcon(IconFont::icon(icon, AppTheme::colors().accentText, 18));
    button->setStyleSheet(QStringLiteral("border-radius: 18px;"));
    return button;
}

}  // namespace

std::optional<FaqItem> FaqDetailPage::itemFrom(const QVariant& extra) {
    if (extra.canConvert<FaqItem>() && extra.metaType() == QMetaType::fromType<FaqItem>()) {
        return extra.value<FaqItem>();
    }
    return std::nullopt;
}

FaqDetailPage::FaqDetailPage(const FaqItem& item, QWidget* parent) : RoutePage(parent), m_item(item) {
    setObjectName(QStringLiteral("faqDetailPage"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("page"));
    auto* scaffold = PageScaffold::fill(this);
    m_bar = scaffold->bar();

    QWidget* column = scaffold->column();
    QVBoxLayout* columnLayout = scaffold->columnLayout();
    columnLayout->setContentsMargins(20, 12, 20, 24);
    columnLayout->setSpacing(16);
    columnLayout->addWidget(buildCategoryChip(column), 0, Qt::AlignLeft);
    auto* question = new QLabel(item.question, column);
    question->setObjectName(QStringLiteral("faqDetailQuestion"));
    question->setProperty("role", QStringLiteral("title"));
    question->setWordWrap(true);
    columnLayout->addWidget(question);
    columnLayout->addWidget(buildAnswerCard(column));
    columnLayout->addWidget(buildVoteSection(column));
    columnLayout->addStretch();
    showVote(storedVote());
}

QWidget* FaqDetailPage::buildCategoryChip(QWidget* parent) const {
    auto* chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("faqDetailCategory"));
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setProperty("role", QStringLiteral("chip"));
    auto* chipLayout = new QHBoxLayout(chip);
    chipLayout->setContentsMargins(8, 4, 10, 4);
    chipLayout->setSpacing(6);
    auto* label = new IconView(MaterialIcon::category, 16, chip);
    label->setColor(AppTheme::colors().accentText);
    chipLayout->addWidget(label);
    auto* categoryText = new QLabel(m_item.category.toUpper(), chip);
    categoryText->setObjectName(QStringLiteral("faqDetailCategoryText"));
    categoryText->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 600;"));
    chipLayout->addWidget(categoryText);
    return chip;
}

// The answer, selectable, above its Copy and Share actions.
QWidget* FaqDetailPage::buildAnswerCard(QWidget* parent) {
    const ThemeColors& colors = AppTheme::colors();
    auto* card = new QFrame(parent);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("role", QStringLiteral("card"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(16, 16, 16, 8);
    auto* answer = new QLabel(m_item.answer, card);
    answer->setObjectName(QStringLiteral("faqDetailAnswer"));
    answer->setWordWrap(true);
    answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    answer->setStyleSheet(QStringLiteral("font-size: 15px;"));
    cardLayout->addWidget(answer);
    auto* divider = new QFrame(card);
    divider->setProperty("role", QStringLiteral("divider"));
    cardLayout->addSpacing(8);
    cardLayout->addWidget(divider);
    auto* actions = new QHBoxLayout();
    actions->addStretch();
    auto* copy = new QPushButton(QStringLiteral("Copy"), card);
    copy->setObjectName(QStringLiteral("faqCopyButton"));
    copy->setProperty("variant", QStringLiteral("text"));
    copy->setIcon(IconFont::icon(MaterialIcon::contentCopy, colors.accentText, 18));
    connect(copy, &QPushButton::clicked, this, &FaqDetailPage::copyAnswer);
    actions->addWidget(copy);
    auto* share = new QPushButton(QStringLiteral("Share"), card);
    share->setObjectName(QStringLiteral("faqShareButton"));
    share->setProperty("variant", QStringLiteral("text"));
    share->setIcon(IconFont::icon(MaterialIcon::share, colors.accentText, 18));
    connect(share, &QPushButton::clicked, this, &FaqDetailPage::shareAnswer);
    actions->addWidget(share);
    cardLayout->addLayout(actions);
    return card;
}

// The vote: a question with Yes / No, or the vote cast with "Change".
QWidget* FaqDetailPage::buildVoteSection(QWidget* parent) {
    m_voteStack = new QStackedWidget(parent);
    m_voteStack->setObjectName(QStringLiteral("faqVoteSection"));
    auto* ask = new QWidget(m_voteStack);
    auto* askLayout = new QVBoxLayout(ask);
    askLayout->setContentsMargins(0, 8, 0, 0);
    auto* askText = new QLabel(QStringLiteral("Was this answer helpful?"), ask);
    askText->setObjectName(QStringLiteral("faqVoteQuestion"));
    askText->setAlignment(Qt::AlignCenter);
    askLayout->addWidget(askText);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    QPushButton* yes = pillButton(QStringLiteral("Yes"), MaterialIcon::thumbUp, "faqVoteYes", ask);
    QPushButton* no = pillButton(QStringLiteral("No"), MaterialIcon::thumbDown, "faqVoteNo", ask);
    connect(yes, &QPushButton::clicked, this, [this] { castVote(true); });
    connect(no, &QPushButton::clicked, this, [this] { castVote(false); });
    buttons->addWidget(yes);
    buttons->addSpacing(12);
    buttons->addWidget(no);
    buttons->addStretch();
    askLayout->addLayout(buttons);
    m_voteStack->addWidget(ask);

    auto* voted = new QWidget(m_voteStack);
    auto* votedLayout = new QHBoxLayout(voted);
    votedLayout->setContentsMargins(0, 8, 0, 0);
    votedLayout->addStretch();
    m_voteIcon = new IconView(MaterialIcon::thumbUp, 22, voted);
    m_voteIcon->setColor(AppTheme::colors().accentText);
    votedLayout->addWidget(m_voteIcon);
    m_voteText = new QLabel(voted);
    m_voteText->setObjectName(QStringLiteral("faqVoteThanks"));
    votedLayout->addWidget(m_voteText);
    auto* change = new QPushButton(QStringLiteral("Change"), voted);
    change->setObjectName(QStringLiteral("faqVoteChange"));
    change->setProperty("variant", QStringLiteral("text"));
    change->setProperty("compact", true);
    connect(change, &QPushButton::clicked, this, [this] { castVote(!m_vote.value_or(false)); });
    votedLayout->addWidget(change);
    votedLayout->addStretch();
    m_voteStack->addWidget(voted);
    return m_voteStack;
}

std::optional<bool> FaqDetailPage::storedVote() const {
    if (!sl.isRegistered<GetFaqVoteUseCase>()) {
        return std::nullopt;
    }
    try {
        return sl.get<GetFaqVoteUseCase>()->call(m_item.id);
    } catch (const std::exception& error) {
        qWarning() << "FAQ vote unreadable:" << error.what();
        return std::nullopt;
    }
}

void FaqDetailPage::showVote(std::optional<bool> vote) {
    m_vote = vote;
    if (!vote) {
        m_voteStack->setCurrentIndex(0);
        return;
    }
    m_voteIcon->setIcon(*vote ? MaterialIcon::thumbUp : MaterialIcon::thumbDown);
    m_voteText->setText(*vote ? QStringLiteral("Thank you! Marked as helpful.")
                              : QStringLiteral("Thank you for your feedback."));
    m_voteStack->setCurrentIndex(1);
}

void FaqDetailPage::castVote(bool helpful) {
    showVote(helpful);
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackFaqVoted(m_item.id, helpful);
    }
    // A vote that cannot be stored stays on screen; it is simply absent next time.
    if (sl.isRegistered<SaveFaqVoteUseCase>()) {
        try {
            sl.get<SaveFaqVoteUseCase>()->call(m_item.id, helpful);
        } catch (const std::exception& error) {
            qWarning() << "FAQ vote not stored:" << error.what();
        }
    }
}

void FaqDetailPage::copyAnswer() {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackFaqCopied(m_item.id);
    }
    QGuiApplication::clipboard()->setText(m_item.question + QStringLiteral("\n\n") + m_item.answer);
    QWidget* root = window();
    for (Snackbar* bar : root->findChildren<Snackbar*>(QString(), Qt::FindDirectChildrenOnly)) {
        bar->discard();
    }
    auto* bar = new Snackbar(root, Snackbar::Kind::info, QStringLiteral("Copied to clipboard"));
    bar->start(kCopiedMessageMs);
}

void FaqDetailPage::shareAnswer() {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackFaqShared(m_item.id);
    }
    const QString text = QStringLiteral("Q: ") + m_item.question + QStringLiteral("\n\nA: ") +
                         m_item.answer + QStringLiteral("\n\nShared via Velmora");
    if (sl.isRegistered<ShareService>()) {
        sl.get<ShareService>()->shareText(text);
    }
}

void FaqDetailPage::retranslate() {
    m_bar->setTitle(AppLocalizations::of().faqQuestionDetailsTitle());
}
