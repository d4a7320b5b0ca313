#include "features/file_info/presentation/widgets/file_info_detail_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/icon_button.h"
#include "core/widgets/icon_view.h"

FileInfoDetailRow::FileInfoDetailRow(MaterialIcon icon, const QString& label, const QString& value,
                                     QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 8, 12);
    layout->setSpacing(14);
    m_icon = new IconView(icon, 20, this);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_label = new QLabel(label, this);
    m_label->setProperty("role", QStringLiteral("caption"));
    m_value = new QLabel(value, this);
    m_value->setObjectName(QStringLiteral("fileInfoValue"));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setWordWrap(true);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Long values wrap (paths after their slashes) rather than widening the page.
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont font = m_value->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    m_value->setFont(font);
    texts->addWidget(m_label);
    texts->addWidget(m_value);
    layout->addLayout(texts, 1);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &FileInfoDetailRow::restyle);
    restyle();
}

QString FileInfoDetailRow::label() const {
    return m_label->text();
}

QString FileInfoDetailRow::value() const {
    return m_value->text();
}

IconButton* FileInfoDetailRow::addCopyButton() {
    auto* copy = new IconButton(MaterialIcon::contentCopy, this);
    copy->setObjectName(QStringLiteral("fileInfoCopyButton"));
    copy->setTone(IconButton::Tone::muted);
    copy->setToolTip(m_label->text());
    static_cast<QHBoxLayout*>(layout())->addWidget(copy, 0, Qt::AlignVCenter);
    connect(copy, &QAbstractButton::clicked, this, &FileInfoDetailRow::copyRequested);
    return copy;
}

void FileInfoDetailRow::restyle() {
    m_icon->setColor(AppTheme::colors().accentText);
}
