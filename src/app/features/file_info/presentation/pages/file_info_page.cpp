#include "features/file_info/presentation/pages/file_info_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include "core/navigation/router.h"
#include "core/dependency_injection/service_registry.h"
#include "core/documents/recent_documents_recorder.h"
#include "core/services/share_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/utils/optional_analytics.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/page_scaffold.h"
#include "core/widgets/primary_button.h"
#include "core/widgets/snackbar.h"
#include "features/file_info/presentation/cubit/file_info_cubit.h"
#include "features/file_info/presentation/widgets/file_info_details_card.h"
#include "features/file_info/presentation/widgets/file_info_header_card.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kPathCopiedMs = 2000;
constexpr int kMaxContentWidth = 640;

// A plain floating message for a short time, replacing any shown in the window.
void showBriefMessage(QWidget* context, const QString& text) {
    QWidget* window = context->window();
    for (Snackbar* bar : window->findChildren<Snackbar*>(QString(), Qt::FindDirectChildrenOnly)) {
        bar->discard();
    }
    auto* bar = new Snackbar(window, Snackbar::Kind::info, text);
    bar->start(kPathCopiedMs);
}

}  // namespace

FileInfoPage::FileInfoPage(const DocumentEntity& document, QWidget* parent)
    : RoutePage(parent), m_document(document), m_cubit(sl.get<FileInfoCubit>()) {
    setObjectName(QStringLiteral("fileInfoPage"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("page"));
    auto* scaffold = PageScaffold::fill(this);
    m_bar = scaffold->bar();
    QToolButton* share = m_bar->addAction(MaterialIcon::share, QString());
    share->setObjectName(QStringLiteral("fileInfoShareAction"));
    connect(share, &QToolButton::clicked, this, &FileInfoPage::shareDocument);

    // Loading, the details (scrolling) or the error.
    m_stack = new QStackedWidget(scaffold);
    m_loading = new QWidget(m_stack);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(new BusyIndicator(m_loading), 0, Qt::AlignCenter);
    m_stack->addWidget(m_loading);
    scaffold->setBody(m_stack);

    m_watch = m_cubit->listen([this](const FileInfoState&) { render(); });
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &FileInfoPage::render);
    m_cubit->loadFileInfo(m_document);
}

FileInfoPage::~FileInfoPage() {
    m_watch = Subscription();
    m_cubit->close();
}

std::optional<DocumentEntity> FileInfoPage::documentFrom(const QVariant& extra) {
    if (extra.metaType() == QMetaType::fromType<DocumentEntity>()) {
        return extra.value<DocumentEntity>();
    }
    return std::nullopt;
}

void FileInfoPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_bar->setTitle(l10n.fileInfo());
    if (!m_bar->actions().isEmpty()) {
        m_bar->actions().first()->setToolTip(l10n.share());
    }
    render();
}

void FileInfoPage::render() {
    const FileInfoState& state = m_cubit->state();
    QWidget* next = nullptr;
    if (const auto* loaded = std::get_if<FileInfoLoaded>(&state)) {
        Q_UNUSED(loaded);
        next = buildLoaded();
    } else if (const auto* error = std::get_if<FileInfoError>(&state)) {
        next = buildError(error->message);
    }
    if (m_shown) {
        m_stack->removeWidget(m_shown);
        m_shown->deleteLater();
        m_shown = nullptr;
    }
    if (next) {
        m_shown = next;
        m_stack->addWidget(next);
        m_stack->setCurrentWidget(next);
    } else {
        m_stack->setCurrentWidget(m_loading);
    }
}

QWidget* FileInfoPage::buildLoaded() {
    const FileInfoEntity& info = std::get<FileInfoLoaded>(m_cubit->state()).info;
    const AppLocalizations& l10n = AppLocalizations::of();
    QScrollArea* scroll = PageScaffold::createScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("fileInfoContent"));
    auto* column = new QWidget(scroll);
    column->setMaximumWidth(kMaxContentWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(AppTheme::kPageMargin, 8, AppTheme::kPageMargin, 24);
    layout->setSpacing(16);
    layout->addWidget(new FileInfoHeaderCard(info, column));
    auto* details = new FileInfoDetailsCard(info, column);
    connect(details, &FileInfoDetailsCard::copyPathRequested, this,
            [this, path = info.path] { copyPath(path); });
    layout->addWidget(details);
    layout->addSpacing(8);

    auto* open = new PrimaryButton(
        l10n.openFile(), [this] { openDocument(); }, column);
    open->setObjectName(QStringLiteral("fileInfoOpenButton"));
    open->setFullWidth(true);
    open->setLeadingIcon(MaterialIcon::menuBook);
    layout->addWidget(open);
    auto* share = new QPushButton(l10n.share(), column);
    share->setObjectName(QStringLiteral("fileInfoShareButton"));
    share->setProperty("variant", QStringLiteral("outlined"));
    share->setCursor(Qt::PointingHandCursor);
    share->setFixedHeight(PrimaryButton::kFullWidthHeight);
    share->setIcon(IconFont::icon(MaterialIcon::share, AppTheme::colors().accentText, 18));
    connect(share, &QPushButton::clicked, this, &FileInfoPage::shareDocument);
    layout->addWidget(share);
    layout->addStretch();

    // Centred at most kMaxContentWidth wide.
    auto* frame = new QWidget(scroll);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(column);
    scroll->setWidget(frame);
    return scroll;
}

QWidget* FileInfoPage::buildError(const QString& message) {
    const AppLocalizations& l10n = AppLocalizations::of();
    auto* view = new QWidget(m_stack);
    view->setObjectName(QStringLiteral("fileInfoError"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    layout->addStretch();
    auto* icon = new IconView(MaterialIcon::errorOutline, 48, view);
    icon->setColor(AppTheme::colors().error);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(message, view);
    text->setObjectName(QStringLiteral("fileInfoErrorText"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* retry = new PrimaryButton(
        l10n.retry(), [this] { m_cubit->loadFileInfo(m_document); }, view);
    retry->setObjectName(QStringLiteral("fileInfoRetryButton"));
    retry->setLeadingIcon(MaterialIcon::refresh);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch();
    return view;
}

void FileInfoPage::openDocument() {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackFileInfoAction(QStringLiteral("open"), documentTypeName(m_document.type));
    }
    RecentDocumentsRecorder::record(m_document);
    Router::of().push(QStringLiteral("/reader"), QVariant::fromValue(m_document));
}

void FileInfoPage::shareDocument() {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackFileInfoAction(QStringLiteral("share"), documentTypeName(m_document.type));
    }
    if (sl.isRegistered<ShareService>()) {
        sl.get<ShareService>()->shareDocument(m_document, AppLocalizations::of());
    }
}

void FileInfoPage::copyPath(const QString& path) {
    QGuiApplication::clipboard()->setText(path);
    showBriefMessage(this, AppLocalizations::of().pathCopied());
}
