#include "features/documents/presentation/widgets/document_filter_bottom_sheet.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/keyboard_focus.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kRowHeight = 48;  // a dense list row
constexpr int kInset = 16;
constexpr int kCheckSize = 22;

QString labelOf(SortType sortType) {
    const AppLocalizations& l10n = AppLocalizations::of();
    switch (sortType) {
        case SortType::dateDesc:
            return l10n.sortDateDesc();
        case SortType::dateAsc:
            return l10n.sortDateAsc();
        case SortType::nameAsc:
            return l10n.sortNameAsc();
        case SortType::nameDesc:
            return l10n.sortNameDesc();
        case SortType::sizeDesc:
            return l10n.sortSizeDesc();
        case SortType::sizeAsc:
            return l10n.sortSizeAsc();
    }
    return {};
}

// One order: its label, bold in the primary colour with a check mark when it is in force.
class SortOptionRow : public QAbstractButton {
public:
    SortOptionRow(const QString& label, bool current, QWidget* parent) : QAbstractButton(parent) {
        setText(label);
        setCheckable(true);
        setChecked(current);
        setFixedHeight(kRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        KeyboardFocus::track(this);
    }

    QSize sizeHint() const override { return {280, kRowHeight}; }

protected:
    void nextCheckState() override {}  // the cubit's order decides the mark, not the click

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        const ThemeColors& colors = AppTheme::colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown() || KeyboardFocus::has(this)) {
            QColor tint = colors.primary;
            tint.setAlphaF(isDown() || KeyboardFocus::has(this) ? 0.18 : 0.08);
            painter.fillRect(rect(), tint);
        }
        QFont font = this->font();
        font.setPixelSize(15);
        font.setWeight(isChecked() ? QFont::Bold : QFont::Normal);
        painter.setFont(font);
        painter.setPen(isChecked() ? colors.accentText : colors.onSurface);
        const int textRight = width() - kInset - (isChecked() ? kCheckSize + 12 : 0);
        const QRect textRect(kInset, 0, textRight - kInset, height());
        painter.drawText(
            textRect, Qt::AlignVCenter | Qt::AlignLeft,
            painter.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
        if (isChecked()) {
            const QRectF check(width() - kInset - kCheckSize, (height() - kCheckSize) / 2.0,
                               kCheckSize, kCheckSize);
            IconFont::paint(&painter, check, MaterialIcon::check, colors.accentText);
        }
    }
};

}  // namespace

BottomSheet* DocumentFilterBottomSheet::show(QWidget* context, AllDocumentsCubit& cubit) {
    return BottomSheet::show(context, new DocumentFilterBottomSheet(cubit));
}

DocumentFilterBottomSheet::DocumentFilterBottomSheet(AllDocumentsCubit& cubit, QWidget* parent)
    : QWidget(parent), m_cubit(cubit) {
    setObjectName(QStringLiteral("documentFilterSheet"));
    const AppLocalizations& l10n = AppLocalizations::of();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kInset, 4, kInset, 12);
    header->setSpacing(12);
    auto* icon = new IconView(MaterialIcon::filterList, 24, this);
    const auto restyle = [icon] { icon->setColor(AppTheme::colors().accentText); };
    connect(AppTheme::notifier(), &ThemeNotifier::changed, icon, restyle);
    restyle();
    auto* title = new QLabel(l10n.filters(), this);
    title->setObjectName(QStringLiteral("filterSheetTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    header->addWidget(icon);
    header->addWidget(title, 1);
    layout->addLayout(header);

    auto* divider = new QFrame(this);
    divider->setProperty("role", QStringLiteral("divider"));
    layout->addWidget(divider);
    layout->addSpacing(4);

    const SortType current = cubit.state().currentSort;
    for (SortType sortType : kAllSortTypes) {
        auto* row = new SortOptionRow(labelOf(sortType), sortType == current, this);
        row->setObjectName(QStringLiteral("sortOption_") + sortTypeName(sortType));
        connect(row, &QAbstractButton::clicked, this, [this, sortType] { choose(sortType); });
        layout->addWidget(row);
        m_rows.append(row);
    }
}

void DocumentFilterBottomSheet::choose(SortType sortType) {
    m_cubit.sortBy(sortType);
    if (BottomSheet* sheet = BottomSheet::containing(this)) {
        sheet->close();
    }
}
