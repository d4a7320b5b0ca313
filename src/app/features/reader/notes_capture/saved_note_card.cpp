#include "features/reader/notes_capture/saved_note_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/clamped_text.h"
#include "l10n/app_localizations.h"

namespace {
constexpr int kContentLines = 3;
constexpr int kContentPixelSize = 14;
constexpr int kCheckSize = 20;
}  // namespace

QString SavedNoteCard::formatDate(const QDate& date, const QString& languageCode) {
    if (!date.isValid()) {
        return {};
    }
    // The year as many digits as it has, as "y" gives it.
    const QString year = QString::number(date.year());
    if (languageCode == QStringLiteral("en")) {
        return QLocale(QLocale::English, QLocale::UnitedStates)
                   .toString(date, QStringLiteral("MMM d, ")) +
               year;
    }
    const QLocale locale(languageCode);
    const QString dayMonth =
        languageCode == QStringLiteral("de") ? QStringLiteral("d. MMM ") : QStringLiteral("d MMM ");
    return locale.toString(date, dayMonth) + year;
}

SavedNoteCard::SavedNoteCard(const NoteEntity& note, bool active, QWidget* parent)
    : QFrame(parent), m_note(note), m_active(active) {
    setObjectName(QStringLiteral("savedNoteCard_") + note.id);
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(note.content);
    const AppLocalizations& l10n = AppLocalizations::of();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_category = new QLabel(note.categoryName, this);
    m_category->setObjectName(QStringLiteral("savedNoteCategory"));
    m_category->setTextFormat(Qt::PlainText);
    top->addWidget(m_category);
    m_page = new QLabel(l10n.pageNumberText(note.pageNumber), this);
    m_page->setObjectName(QStringLiteral("savedNotePage"));
    m_page->setProperty("role", QStringLiteral("caption"));
    m_page->setTextFormat(Qt::PlainText);
    top->addWidget(m_page);
    top->addStretch(1);
    if (active) {
        m_check = new IconView(MaterialIcon::checkCircle, kCheckSize, this);
        m_check->setObjectName(QStringLiteral("savedNoteActiveMark"));
        top->addWidget(m_check);
    }
    layout->addLayout(top);

    m_content = new ClampedText(note.content, kContentLines, this);
    m_content->setObjectName(QStringLiteral("savedNoteContent"));
    QFont contentFont = m_content->font();
    contentFont.setPixelSize(kContentPixelSize);
    if (active) {
        contentFont.setWeight(QFont::DemiBold);
    }
    m_content->setFont(contentFont);
    layout->addWidget(m_content);

    m_date = new QLabel(formatDate(note.createdAt.toLocalTime().date(), l10n.languageCode()), this);
    m_date->setObjectName(QStringLiteral("savedNoteDate"));
    m_date->setProperty("role", QStringLiteral("caption"));
    m_date->setTextFormat(Qt::PlainText);
    layout->addWidget(m_date);

    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &SavedNoteCard::restyle);
    restyle();
}

void SavedNoteCard::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    QColor tint = colors.primary;
    tint.setAlphaF(m_active ? 0.12 : 0.0);
    const QColor background = m_active ? tint : colors.card;
    const QString border = m_active ? QStringLiteral("2px solid ") + AppTheme::css(colors.primary)
                                    : QStringLiteral("1px solid ") + AppTheme::css(colors.outline);
    QColor chip = colors.primary;
    chip.setAlphaF(0.18);
    setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: %3; border-radius: 12px; }"
                       "#savedNoteCategory { background: %4; color: %5; border-radius: 8px;"
                       " padding: 2px 8px; font-size: 12px; font-weight: 600; }")
            .arg(objectName(), AppTheme::css(background), border, AppTheme::css(chip),
                 AppTheme::css(colors.onSurface)));
    if (m_check != nullptr) {
        m_check->setColor(colors.accentText);
    }
}

void SavedNoteCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT chosen(m_note);
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void SavedNoteCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        Q_EMIT chosen(m_note);
        return;
    }
    QFrame::keyPressEvent(event);
}
