#include "features/notes/presentation/widgets/note_category_card.h"

#include <QHBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/icon_button.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/elided_label.h"
#include "l10n/app_localizations.h"

namespace {
constexpr int kIconSquare = 44;
constexpr int kNamePixelSize = 16;
}  // namespace

NoteCategoryCard::NoteCategoryCard(const NoteCategoryEntity& category, QWidget* parent)
    : NotesCardFrame(parent), m_category(category) {
    setObjectName(QStringLiteral("noteCategoryCard_") + category.id);
    setAccessibleName(category.name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 8, 12);
    layout->setSpacing(12);

    m_icon = new IconView(MaterialIcon::folder, 24, this);
    layout->addWidget(m_icon);

    m_name = new ElidedLabel(category.name, this);
    m_name->setObjectName(QStringLiteral("noteCategoryName"));
    QFont font = m_name->font();
    font.setPixelSize(kNamePixelSize);
    font.setWeight(QFont::DemiBold);
    m_name->setFont(font);
    layout->addWidget(m_name, 1);

    m_delete = new IconButton(MaterialIcon::deleteIcon, this);
    m_delete->setObjectName(QStringLiteral("noteCategoryDelete"));
    m_delete->setTone(IconButton::Tone::error);
    m_delete->setToolTip(AppLocalizations::of().deleteCategory());
    connect(m_delete, &QToolButton::clicked, this, &NotesCardFrame::deleteRequested);
    layout->addWidget(m_delete);

    m_chevron = new IconView(MaterialIcon::chevronRight, 24, this);
    layout->addWidget(m_chevron);

    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &NoteCategoryCard::restyle);
    restyle();
}

void NoteCategoryCard::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    QColor tint = colors.primary;
    tint.setAlphaF(0.15);
    m_icon->setColor(colors.accentText);
    m_icon->setBackground(tint, kIconSquare, 12);
    m_chevron->setColor(colors.textMuted);
}
