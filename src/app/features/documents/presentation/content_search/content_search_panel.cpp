#include "features/documents/presentation/content_search/content_search_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "core/document_views/document_item_painter.h"
#include "core/document_views/document_row_geometry.h"
#include "core/theme/app_theme.h"
#include "l10n/app_localizations.h"

namespace {

using namespace DocumentRowGeometry;

constexpr int kPaddingY = 10;
constexpr int kTitleHeight = 20;
constexpr int kSnippetHeight = 18;
constexpr int kSnippetPx = 12;

// A snippet shown on one line. When its first mark lies beyond the line, the start is cut (and
// an ellipsis put in its place) so the marked word is seen.
struct ShownSnippet {
    QString text;
    QList<QPair<int, int>> marks;
};

ShownSnippet fitSnippet(const ContentSnippet& snippet, const QFont& font, qreal width) {
    // Line breaks become spaces one for one, so the marks stay where they were.
    ShownSnippet shown{snippet.text, snippet.marks};
    for (QChar& c : shown.text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) {
            c = QLatin1Char(' ');
        }
    }
    if (shown.marks.isEmpty() || width <= 0) {
        return shown;
    }
    QTextLayout layout(shown.text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const auto& [start, length] = shown.marks.front();
    const qreal markEnd = line.cursorToX(std::min<int>(start + length, shown.text.size()));
    if (markEnd <= width) {
        return shown;
    }
    // Keep about a fifth of the line before the mark.
    const qreal from = line.cursorToX(start) - width / 5;
    int cut = line.xToCursor(std::max<qreal>(0, from));
    cut = std::clamp(cut, 0, start);
    ShownSnippet trimmed;
    trimmed.text = QStringLiteral("…") + shown.text.mid(cut);
    for (const auto& [s, l] : shown.marks) {
        if (s + l > cut) {
            const int newStart = std::max(s, cut) - cut + 1;
            trimmed.marks.append({newStart, s + l - std::max(s, cut)});
        }
    }
    return trimmed;
}

void paintSnippet(QPainter* painter, const ContentSnippet& snippet, const QRectF& rect,
                  const QFont& font, const ThemeColors& colors) {
    const ShownSnippet shown = fitSnippet(snippet, font, rect.width());
    QTextLayout layout(shown.text, font);
    QList<QTextLayout::FormatRange> formats;
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    for (const auto& [start, length] : shown.marks) {
        if (start < 0 || length <= 0 || start >= shown.text.size()) {
            continue;
        }
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = std::min<int>(length, shown.text.size() - start);
        range.format.setFont(bold);
        range.format.setForeground(colors.onSurface);
        // A tint of the accent under the word: the text keeps the surface's text colour, so it
        // reads in either theme.
        range.format.setBackground(DocumentItemPainter::withAlpha(colors.primary, 0.28));
        formats.append(range);
    }
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    painter->save();
    painter->setClipRect(rect);
    painter->setPen(colors.textMuted);
    const qreal y = rect.top() + (rect.height() - line.height()) / 2;
    layout.draw(painter, QPointF(rect.left(), y));
    painter->restore();
}

class ContentSearchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int snippets =
            std::clamp(int(index.data(ContentSearchModel::SnippetsRole).toList().size()), 1, 2);
        return QSize(std::min(option.rect.width() > 0 ? option.rect.width() : kMaxWidth, kMaxWidth),
                     2 * kPaddingY + kTitleHeight + snippets * kSnippetHeight + 2 * kShapeMarginY);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ThemeColors& colors = AppTheme::colors();
        const auto* model = static_cast<const ContentSearchModel*>(index.model());
        const ContentSearchHit& hit = model->hits().at(index.row());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QRect item = option.rect;
        if (item.width() > kMaxWidth) {
            item = QRect(item.left() + (item.width() - kMaxWidth) / 2, item.top(), kMaxWidth,
                         item.height());
        }
        const QRectF shape =
            item.adjusted(kShapeMarginX, kShapeMarginY, -kShapeMarginX, -kShapeMarginY);
        const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const bool focused = option.state.testFlag(QStyle::State_HasFocus);
        DocumentItemPainter::paintStateLayer(painter, shape, kShapeRadius, hovered, selected,
                                             focused, colors);

        const QRectF badge(shape.left() + kBadgeInset, shape.top() + kPaddingY, kBadgeSize,
                           kBadgeSize);
        DocumentItemPainter::paintTypeBadge(painter, badge, hit.document.type, kBadgeIcon,
                                            kBadgeRadius);

        const QFont title = DocumentItemPainter::sizedFont(option.font, kTitlePx, QFont::Medium);
        const QFont small = DocumentItemPainter::sizedFont(option.font, kSnippetPx, QFont::Normal);
        const qreal textLeft = badge.right() + kTextGap;
        const qreal right = shape.right() - 12;
        const QString count = AppLocalizations::of().contentSearchMatchCount(hit.matchCount);
        const qreal countWidth = QFontMetricsF(small).horizontalAdvance(count);
        const qreal top = shape.top() + kPaddingY;
        DocumentItemPainter::paintElidedText(
            painter, QRectF(right - countWidth, top, countWidth + 1, kTitleHeight), count, small,
            colors.textMuted, Qt::AlignRight | Qt::AlignVCenter);
        DocumentItemPainter::paintElidedText(
            painter, QRectF(textLeft, top, std::max<qreal>(0, right - countWidth - 12 - textLeft),
                            kTitleHeight),
            hit.document.name, title, colors.onSurface, Qt::AlignLeft | Qt::AlignVCenter);
        qreal y = top + kTitleHeight;
        for (int i = 0; i < std::min<int>(2, hit.snippets.size()); ++i) {
            paintSnippet(painter, hit.snippets.at(i),
                         QRectF(textLeft, y, std::max<qreal>(0, right - textLeft), kSnippetHeight),
                         small, colors);
            y += kSnippetHeight;
        }
        painter->restore();
    }
};

QString plainSnippet(const ContentSnippet& snippet) {
    return snippet.text.simplified();
}

}  // namespace

void ContentSearchModel::setHits(QList<ContentSearchHit> hits) {
    beginResetModel();
    m_hits = std::move(hits);
    endResetModel();
}

int ContentSearchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_hits.size());
}

QVariant ContentSearchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_hits.size()) {
        return {};
    }
    const ContentSearchHit& hit = m_hits.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return hit.document.name;
    case Qt::AccessibleTextRole: {
        QStringList parts{hit.document.name,
                          AppLocalizations::of().contentSearchMatchCount(hit.matchCount)};
        for (const ContentSnippet& snippet : hit.snippets) {
            parts.append(plainSnippet(snippet));
        }
        return parts.join(QStringLiteral(", "));
    }
    case TypeRole:
        return int(hit.document.type);
    case MatchCountRole:
        return hit.matchCount;
    case SnippetsRole: {
        QVariantList snippets;
        for (const ContentSnippet& snippet : hit.snippets.mid(0, 2)) {
            snippets.append(plainSnippet(snippet));
        }
        return snippets;
    }
    default:
        return {};
    }
}

ContentSearchPanel::ContentSearchPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("contentSearchPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(4);
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("contentIndexProgress"));
    m_progress->setContentsMargins(AppTheme::kPageMargin, 0, AppTheme::kPageMargin, 0);
    QFont small = m_progress->font();
    small.setPixelSize(12);
    m_progress->setFont(small);
    m_progress->hide();
    layout->addWidget(m_progress);

    auto* body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    auto* listHost = new QWidget(body);
    auto* listLayout = new QHBoxLayout(listHost);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListView(listHost);
    m_list->setObjectName(QStringLiteral("contentSearchResults"));
    m_list->setMaximumWidth(kMaxWidth);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(false);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->viewport()->setAttribute(Qt::WA_Hover);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_model = new ContentSearchModel(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ContentSearchDelegate(m_list));
    listLayout->addWidget(m_list);
    connect(m_list, &QListView::clicked, this, &ContentSearchPanel::activate);
    connect(m_list, &QListView::activated, this, &ContentSearchPanel::activate);
    m_stack->addWidget(listHost);

    m_empty = new QLabel(body);
    m_empty->setObjectName(QStringLiteral("contentSearchEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    QFont bold = m_empty->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    m_empty->setFont(bold);
    m_stack->addWidget(m_empty);
    layout->addWidget(body, 1);

    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &ContentSearchPanel::applyTheme);
    applyTheme();
    retranslate();
}

void ContentSearchPanel::setResults(const QList<ContentSearchHit>& hits, bool answered) {
    m_answered = answered;
    m_model->setHits(hits);
    m_stack->setCurrentIndex(answered && hits.isEmpty() ? 1 : 0);
}

void ContentSearchPanel::setProgress(const ContentIndexProgress& progress) {
    m_shownProgress = progress;
    m_progress->setVisible(progress.building);
    retranslate();
}

void ContentSearchPanel::moveCurrent(int step) {
    const int rows = m_model->rowCount();
    if (rows == 0) {
        return;
    }
    const QModelIndex current = m_list->currentIndex();
    const int row = current.isValid() ? std::clamp(current.row() + step, 0, rows - 1) : 0;
    const QModelIndex next = m_model->index(row);
    m_list->setCurrentIndex(next);
    m_list->scrollTo(next);
}

bool ContentSearchPanel::activateCurrent() {
    if (m_model->rowCount() == 0) {
        return false;
    }
    const QModelIndex current = m_list->currentIndex();
    activate(current.isValid() ? current : m_model->index(0));
    return true;
}

void ContentSearchPanel::activate(const QModelIndex& index) {
    if (index.isValid() && index.row() < m_model->hits().size()) {
        Q_EMIT hitActivated(m_model->hits().at(index.row()));
    }
}

void ContentSearchPanel::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_empty->setText(l10n.contentSearchNoMatches());
    m_progress->setText(l10n.contentSearchIndexing(m_shownProgress.indexed, m_shownProgress.total));
    m_list->viewport()->update();
}

void ContentSearchPanel::applyTheme() {
    const ThemeColors& colors = AppTheme::colors();
    m_progress->setStyleSheet(
        QStringLiteral("color: %1;").arg(colors.textMuted.name(QColor::HexArgb)));
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onSurface.name(QColor::HexArgb)));
    m_list->viewport()->update();
}
