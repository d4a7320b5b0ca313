#include "features/faq/presentation/pages/faq_page.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/dependency_injection/service_registry.h"
#include "core/navigation/router.h"
#include "core/services/analytics_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/utils/optional_analytics.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/page_scaffold.h"
#include "features/faq/presentation/bloc/faq_bloc.h"
#include "features/faq/presentation/widgets/faq_question_card.h"
#include "l10n/app_localizations.h"

namespace {

// A centred icon, title and description; `extra` (may be null) goes under them.
QWidget* messageView(QWidget* parent, MaterialIcon icon, const QColor& iconColor, QLabel** title,
                     QLabel** description, QWidget* extra = nullptr) {
    auto* view = new QWidget(parent);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(12);
    layout->addStretch();
    auto* iconView = new IconView(icon, 64, view);
    iconView->setColor(iconColor);
    layout->addWidget(iconView, 0, Qt::AlignHCenter);
    *title = new QLabel(view);
    (*title)->setProperty("role", QStringLiteral("title"));
    (*title)->setAlignment(Qt::AlignCenter);
    (*title)->setWordWrap(true);
    layout->addWidget(*title);
    *description = new QLabel(view);
    (*description)->setProperty("role", QStringLiteral("muted"));
    (*description)->setAlignment(Qt::AlignCenter);
    (*description)->setWordWrap(true);
    layout->addWidget(*description);
    if (extra != nullptr) {
        extra->setParent(view);
        layout->addSpacing(8);
        layout->addWidget(extra, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
    return view;
}

}  // namespace

FaqPage::FaqPage(QWidget* parent) : RoutePage(parent), m_bloc(sl.get<FaqBloc>()) {
    setObjectName(QStringLiteral("faqPage"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("page"));
    auto* scaffold = PageScaffold::fill(this);
    m_bar = scaffold->bar();

    auto* body = new QWidget(scaffold);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(16, 8, 16, 0);
    bodyLayout->setSpacing(12);
    m_search = new QLineEdit(body);
    m_search->setObjectName(QStringLiteral("faqSearchField"));
    const ThemeColors& colors = AppTheme::colors();
    m_search->addAction(IconFont::icon(MaterialIcon::search, colors.textMuted),
                        QLineEdit::LeadingPosition);
    m_clearAction = m_search->addAction(IconFont::icon(MaterialIcon::close, colors.textMuted),
                                        QLineEdit::TrailingPosition);
    m_clearAction->setObjectName(QStringLiteral("faqSearchClear"));
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, this, [this] {
        m_search->clear();
        m_bloc->add(SearchFaqsEvent{QString()});
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clearAction->setVisible(!text.isEmpty());
        m_bloc->add(SearchFaqsEvent{text});
    });
    bodyLayout->addWidget(m_search);

    m_stack = new QStackedWidget(body);
    m_loading = new QWidget(m_stack);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(new BusyIndicator(m_loading), 0, Qt::AlignCenter);
    m_stack->addWidget(m_loading);

    m_retry = new QPushButton();
    m_retry->setObjectName(QStringLiteral("faqRetryButton"));
    m_retry->setIcon(IconFont::icon(MaterialIcon::refresh, colors.onPrimary, 18));
    connect(m_retry, &QPushButton::clicked, this, &FaqPage::load);
    m_error = messageView(m_stack, MaterialIcon::errorOutline, colors.error, &m_errorTitle,
                          &m_errorDesc, m_retry);
    m_error->setObjectName(QStringLiteral("faqErrorView"));
    m_stack->addWidget(m_error);
    m_empty = messageView(m_stack, MaterialIcon::helpOutline, colors.textMuted, &m_emptyTitle,
                          &m_emptyDesc);
    m_empty->setObjectName(QStringLiteral("faqEmptyView"));
    m_stack->addWidget(m_empty);

    QScrollArea* scroll = PageScaffold::createScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("faqList"));
    m_list = new QWidget(scroll);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 16);
    m_listLayout->setSpacing(10);
    m_listLayout->addStretch();
    scroll->setWidget(m_list);
    m_stack->addWidget(scroll);
    bodyLayout->addWidget(m_stack, 1);
    scaffold->setBody(body);

    m_subscription = m_bloc->listen([this](const FaqState& state) { render(state); });
    render(m_bloc->state());
    load();
}

FaqPage::~FaqPage() {
    m_bloc->close();
}

void FaqPage::load() {
    m_bloc->add(LoadFaqsEvent{AppLocalizations::of().languageCode()});
}

void FaqPage::render(const FaqState& state) {
    if (std::holds_alternative<FaqErrorState>(state)) {
        m_stack->setCurrentWidget(m_error);
    } else if (const auto* loaded = std::get_if<FaqLoadedState>(&state)) {
        if (loaded->shownItems.isEmpty()) {
            m_stack->setCurrentWidget(m_empty);
        } else {
            showItems(loaded->shownItems);
            m_stack->setCurrentIndex(3);
        }
    } else {
        m_stack->setCurrentWidget(m_loading);
    }
}

void FaqPage::showItems(const QList<FaqItem>& items) {
    if (items == m_shownItems) {
        return;
    }
    m_shownItems = items;
    while (m_listLayout->count() > 1) {
        QLayoutItem* entry = m_listLayout->takeAt(0);
        delete entry->widget();
        delete entry;
    }
    int index = 0;
    for (const FaqItem& item : items) {
        auto* card = new FaqQuestionCard(item, m_list);
        connect(card, &FaqQuestionCard::clicked, this, [this, item] { openQuestion(item); });
        m_listLayout->insertWidget(index++, card);
    }
}

void FaqPage::openQuestion(const FaqItem& item) {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackFaqQuestionOpened(item.id, item.category);
    }
    Router::of().push(QStringLiteral("/faq/detail"), QVariant::fromValue(item));
}

void FaqPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_bar->setTitle(l10n.faqTitle());
    m_search->setPlaceholderText(l10n.faqSearchHint());
    m_errorTitle->setText(l10n.faqErrorTitle());
    m_errorDesc->setText(l10n.faqErrorDesc());
    m_retry->setText(l10n.faqRetryButton());
    m_emptyTitle->setText(l10n.faqEmptyTitle());
    m_emptyDesc->setText(l10n.faqEmptyDesc());
}
