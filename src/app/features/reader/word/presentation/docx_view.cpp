#include "features/reader/word/presentation/docx_view.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_view.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/selection/pdf_text_selection.h"
#include "features/reader/word/engine/word_document.h"
#include "features/reader/word/presentation/docx_search_controller.h"

namespace {

QWidget* centredBlock(QWidget* parent, QVBoxLayout** layout) {
    auto* block = new QWidget(parent);
    *layout = new QVBoxLayout(block);
    (*layout)->addStretch();
    return block;
}

}  // namespace

DocxView::DocxView(const QString& file, DocxSearchController* search, QWidget* parent)
    : QStackedWidget(parent), m_search(search) {
    setObjectName(QStringLiteral("docxView"));
    QVBoxLayout* layout = nullptr;
    m_loading = centredBlock(this, &layout);
    layout->addWidget(new BusyIndicator(m_loading), 0, Qt::AlignHCenter);
    layout->addStretch();
    addWidget(m_loading);

    m_empty = centredBlock(this, &layout);
    m_emptyText = new QLabel(QString::fromLatin1(kEmptyDocument), m_empty);
    m_emptyText->setObjectName(QStringLiteral("docxEmptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_emptyText);
    layout->addStretch();
    addWidget(m_empty);

    m_error = centredBlock(this, &layout);
    auto* icon = new IconView(MaterialIcon::errorOutline, 48, m_error);
    icon->setColor(AppTheme::colors().error);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    m_errorTitle = new QLabel(QString::fromLatin1(kFailedToLoad), m_error);
    m_errorTitle->setObjectName(QStringLiteral("docxErrorTitle"));
    m_errorTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_errorTitle);
    m_errorText = new QLabel(m_error);
    m_errorText->setObjectName(QStringLiteral("docxErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    layout->addWidget(m_errorText);
    layout->addStretch();
    addWidget(m_error);

    m_viewer = new PdfViewer(this);
    m_viewer->setObjectName(QStringLiteral("docxViewer"));
    m_viewer->setPagePainter([this](QPainter& painter, int pageIndex, const QRectF& rect, double scale) {
        paintPage(painter, pageIndex, rect, scale);
    });
    addWidget(m_viewer);
    setFocusProxy(m_viewer);
    setCurrentWidget(m_loading);

    if (m_search) m_searchSubscription = m_search->addListener([this] { onSearchChanged(); });
    WordDocument::open(
        file, this,
        [this](std::shared_ptr<WordDocument> document, const QString& error) { onOpened(std::move(document), error); },
        [this](const QStringList& blocks) { onPagesAdded(blocks); });
}

DocxView::~DocxView() {
    m_selection.reset();
    m_viewer->clear();
}

QString DocxView::errorText() const { return m_shown == Shown::error ? m_errorText->text() : QString(); }

void DocxView::onOpened(std::shared_ptr<WordDocument> document, const QString& error) {
    if (!document) {
        m_errorText->setText(error);
        m_shown = Shown::error;
        setCurrentWidget(m_error);
        Q_EMIT loaded();
        return;
    }
    m_document = std::move(document);
    if (m_search) m_search->setBlocks(m_document->blockTexts());
    if (m_document->isEmpty()) {
        m_shown = Shown::empty;
        setCurrentWidget(m_empty);
        Q_EMIT loaded();
        return;
    }
    m_renderService = std::make_shared<PdfRenderService>(m_document);
    m_viewer->setDocument(m_document, m_renderService, 1);
    m_selection = std::make_unique<PdfTextSelection>(m_viewer, m_document);
    connect(m_selection.get(), &PdfTextSelection::changed, m_viewer->viewport(), qOverload<>(&QWidget::update));
    m_shown = Shown::pages;
    setCurrentWidget(m_viewer);
    // A query typed while the document was read is searched now.
    if (m_search && !m_search->query().isEmpty()) m_search->search(m_search->query());
    Q_EMIT loaded();
}

void DocxView::onSearchChanged() {
    m_highlights.clear();
    if (!m_document || !m_search) {
        m_viewer->viewport()->update();
        return;
    }
    const auto& matches = m_search->matches();
    for (int i = 0; i < matches.size(); ++i) {
        for (const auto& where : m_document->blockRange(matches.at(i).block, matches.at(i).start, matches.at(i).length)) {
            m_highlights.append({where.page, where.rect, i == m_search->currentIndex()});
        }
    }
    if (m_search->choice() != m_shownChoice && m_viewer->isReady()) {
        for (const Highlight& h : m_highlights) {
            if (h.current) {
                m_viewer->goToRect(h.page, h.rect);
                m_shownChoice = m_search->choice();
                break;
            }
        }
    }
    m_viewer->viewport()->update();
}

void DocxView::onPagesAdded(const QStringList& blocks) {
    if (!m_document || m_shown != Shown::pages) return;
    m_viewer->pagesAdded();
    if (m_search) {
        const int before = int(m_search->matches().size());
        m_search->appendBlocks(blocks);
        // New matches were told already; the old ones may have reached pages laid out now.
        if (m_search->matches().size() == before) onSearchChanged();
    }
    Q_EMIT pagesAdded();
}

void DocxView::paintPage(QPainter& painter, int pageIndex, const QRectF& rect, double scale) {
    if (m_selection) m_selection->paint(painter, pageIndex);
    for (const Highlight& h : m_highlights) {
        if (h.page != pageIndex) continue;
        const QRectF r(rect.left() + h.rect.left() * scale, rect.top() + h.rect.top() * scale, h.rect.width() * scale,
                       h.rect.height() * scale);
        painter.fillRect(r, h.current ? QColor(255, 152, 0, 110) : QColor(255, 235, 59, 110));
    }
}
