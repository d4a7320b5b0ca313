#include "features/onboarding/presentation/pages/onboarding_page.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/widgets/page_view.h"
#include "core/dependency_injection/service_registry.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/primary_button.h"
#include "features/onboarding/presentation/cubit/onboarding_cubit.h"
#include "features/onboarding/presentation/widgets/page_indicator.h"
#include "l10n/app_localizations.h"

namespace {

class IntroIcon : public QWidget {
public:
    IntroIcon(MaterialIcon icon, QWidget* parent) : QWidget(parent), m_icon(icon) {
        setFixedSize(140, 140);
        // Clicks fall through to the page view, so a drag on the icon swipes.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        IconFont::paint(&painter, QRectF(rect()), m_icon, AppTheme::colors().accentText);
    }

private:
    MaterialIcon m_icon;
};

}  // namespace

OnboardingPage::OnboardingPage(QWidget* parent)
    : RoutePage(parent), m_cubit(sl.get<OnboardingCubit>()) {
    setObjectName(QStringLiteral("onboardingPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 24);

    m_pages = new PageView(this);
    const MaterialIcon icons[kPageCount] = {MaterialIcon::documentScanner, MaterialIcon::folder,
                                            MaterialIcon::menuBook};
    for (int i = 0; i < kPageCount; ++i) {
        m_pages->addPage(buildIntroPage(i, icons[i]));
    }
    layout->addWidget(m_pages, 1);
    layout->addLayout(buildControlRow());

    connect(m_pages, &PageView::positionChanged, m_indicator, &PageIndicator::setPosition);
    connect(m_pages, &PageView::currentChanged, this, &OnboardingPage::onPageChanged);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &OnboardingPage::renderControls);
    m_subscription = m_cubit->listen([this](const OnboardingState& state) {
        if (std::holds_alternative<OnboardingCompleted>(state)) {
            Router::of().go(QStringLiteral("/home"));
        }
    });
    renderControls();
}

// Three equal-stretch columns with the indicator in the middle, as high as the round arrow
// button: swapping the arrow for "Get Started" moves nothing else.
QLayout* OnboardingPage::buildControlRow() {
    auto* row = new QGridLayout();
    row->setContentsMargins(24, 0, 24, 0);
    row->setColumnStretch(0, 1);
    row->setColumnStretch(2, 1);
    row->setRowMinimumHeight(0, kNextButtonSize);
    m_skip = new QPushButton(this);
    m_skip->setObjectName(QStringLiteral("skipButton"));
    m_skip->setProperty("variant", QStringLiteral("text"));
    m_skip->setCursor(Qt::PointingHandCursor);
    connect(m_skip, &QPushButton::clicked, this, &OnboardingPage::skip);
    m_indicator = new PageIndicator(kPageCount, this);
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("nextButton"));
    m_next->setFixedSize(kNextButtonSize, kNextButtonSize);
    m_next->setIconSize(QSize(24, 24));
    m_next->setCursor(Qt::PointingHandCursor);
    connect(m_next, &QToolButton::clicked, this, &OnboardingPage::next);
    m_getStarted = new PrimaryButton(QString(), this);
    m_getStarted->setObjectName(QStringLiteral("getStartedButton"));
    m_getStarted->setCompact(true);
    m_getStarted->setAction([this] { m_cubit->completeOnboarding(); });
    row->addWidget(m_skip, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_indicator, 0, 1, Qt::AlignCenter);
    row->addWidget(m_next, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_getStarted, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

QWidget* OnboardingPage::buildIntroPage(int index, MaterialIcon icon) {
    auto* page = new QWidget();
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(40, 40, 40, 40);
    pageLayout->setSpacing(20);
    pageLayout->addStretch();
    auto* iconView = new IntroIcon(icon, page);
    iconView->setObjectName(QStringLiteral("onboardingIcon%1").arg(index + 1));
    pageLayout->addWidget(iconView, 0, Qt::AlignHCenter);
    auto* title = new QLabel(page);
    title->setObjectName(QStringLiteral("onboardingTitle%1").arg(index + 1));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont font = title->font();
    font.setPointSizeF(20);
    font.setBold(true);
    title->setFont(font);
    auto* description = new QLabel(page);
    description->setObjectName(QStringLiteral("onboardingDesc%1").arg(index + 1));
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    description->setProperty("role", QStringLiteral("muted"));
    QFont body = description->font();
    body.setPointSizeF(12);
    description->setFont(body);
    pageLayout->addWidget(title);
    pageLayout->addWidget(description);
    pageLayout->addStretch();
    m_titles.append(title);
    m_descriptions.append(description);
    return page;
}

OnboardingPage::~OnboardingPage() { m_cubit->close(); }

void OnboardingPage::next() {
    m_pages->animateTo(m_pages->targetIndex() + 1, kNextPageMs, QEasingCurve::InCubic);
}

void OnboardingPage::skip() { m_cubit->completeOnboarding(); }

void OnboardingPage::onPageChanged(int index) {
    m_cubit->pageChanged(index);
    renderControls();
}

void OnboardingPage::renderControls() {
    const bool last = m_pages->currentIndex() == kPageCount - 1;
    m_next->setVisible(!last);
    m_getStarted->setVisible(last);
    const ThemeColors& colors = AppTheme::colors();
    m_next->setIcon(IconFont::icon(MaterialIcon::arrowForward, colors.onPrimary, 24));
    m_next->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 28px; }"
                                         "QToolButton:hover { background: %2; }")
                              .arg(AppTheme::css(colors.primary), AppTheme::css(colors.primary.darker(110))));
    m_indicator->setPosition(m_pages->position());
}

void OnboardingPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const QString titles[kPageCount] = {l10n.onboardingTitle1(), l10n.onboardingTitle2(),
                                        l10n.onboardingTitle3()};
    const QString descriptions[kPageCount] = {l10n.onboardingDesc1(), l10n.onboardingDesc2(),
                                              l10n.onboardingDesc3()};
    for (int i = 0; i < kPageCount; ++i) {
        m_titles.at(i)->setText(titles[i]);
        m_descriptions.at(i)->setText(descriptions[i]);
    }
    m_skip->setText(l10n.skip());
    m_getStarted->setText(l10n.getStarted());
}

void OnboardingPage::keyPressEvent(QKeyEvent* event) {
    // Arrow keys turn the pages as a swipe would.
    if (event->key() == Qt::Key_Right) {
        next();
    } else if (event->key() == Qt::Key_Left) {
        m_pages->animateTo(m_pages->targetIndex() - 1, kNextPageMs, QEasingCurve::InCubic);
    } else {
        RoutePage::keyPressEvent(event);
    }
}
