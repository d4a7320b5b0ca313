#include "features/notes/presentation/widgets/notes_empty_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/primary_button.h"

NotesEmptyView::NotesEmptyView(MaterialIcon icon, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    layout->addStretch();
    m_icon = new IconView(icon, 72, this);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("notesEmptyText"));
    m_text->setProperty("role", QStringLiteral("muted"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    QFont font = m_text->font();
    font.setPixelSize(16);
    m_text->setFont(font);
    layout->addWidget(m_text);
    layout->addStretch();
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &NotesEmptyView::restyle);
    restyle();
}

void NotesEmptyView::setText(const QString& text) {
    m_text->setText(text);
}

PrimaryButton* NotesEmptyView::setAction(MaterialIcon icon, const QString& label) {
    if (!m_button) {
        m_button = new PrimaryButton(label, this);
        m_button->setObjectName(QStringLiteral("notesEmptyAction"));
        m_button->setLeadingIcon(icon);
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        // Under the text, before the closing stretch.
        layout->insertSpacing(layout->count() - 1, 8);
        layout->insertWidget(layout->count() - 1, m_button, 0, Qt::AlignHCenter);
    } else {
        m_button->setText(label);
    }
    return m_button;
}

void NotesEmptyView::restyle() {
    m_icon->setColor(AppTheme::colors().textMuted);
}
