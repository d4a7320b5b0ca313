#include "features/notes/presentation/widgets/add_to_note_bottom_sheet.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dependency_injection/service_registry.h"
#include "core/document_views/document_type_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_button.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/primary_button.h"
#include "core/widgets/snackbar_service.h"
#include "features/notes/presentation/cubit/notes_cubit.h"
#include "core/widgets/clamped_text.h"
#include "features/notes/presentation/widgets/create_category_dialog.h"
#include "core/widgets/elided_label.h"
#include "l10n/app_localizations.h"

namespace {
constexpr int kQuoteLines = 4;
constexpr int kTitlePixelSize = 18;
constexpr int kButtonIconSize = 18;
constexpr int kBusyDiameter = 18;
}  // namespace

BottomSheet* AddToNoteBottomSheet::show(QWidget* context, const QString& text,
                                        const DocumentEntity& document, int pageNumber) {
    if (context == nullptr) {
        return nullptr;
    }
    return BottomSheet::show(context, new AddToNoteBottomSheet(text, document, pageNumber));
}

AddToNoteBottomSheet::AddToNoteBottomSheet(const QString& text, const DocumentEntity& document,
                                           int pageNumber, QWidget* parent)
    : QWidget(parent),
      m_selectedText(text),
      m_document(document),
      m_pageNumber(pageNumber),
      m_cubit(sl.get<NotesCubit>()) {
    setObjectName(QStringLiteral("addToNoteSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 12);
    layout->setSpacing(12);

    addHeader(layout);
    addQuote(layout, text);
    addCategoryRow(layout);
    layout->addSpacing(4);
    addButtons(layout);

    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &AddToNoteBottomSheet::restyle);
    restyle();
    retranslate();
    m_subscription = m_cubit->listen([this](const NotesState& state) {
        render(state);
        // Part of every state from the moment a note is saved.
        if (state.actionMessage && !state.actionMessage->isEmpty()) {
            SnackbarService::showSuccess(this, AppLocalizations::of().noteSavedSuccess());
        }
    });
    m_cubit->loadCategories();
    render(m_cubit->state());
}

void AddToNoteBottomSheet::addHeader(QVBoxLayout* layout) {
    auto* header = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("addToNoteTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(kTitlePixelSize);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    header->addWidget(m_title, 1);
    m_close = new IconButton(MaterialIcon::close, this);
    m_close->setObjectName(QStringLiteral("addToNoteClose"));
    connect(m_close, &QToolButton::clicked, this, &AddToNoteBottomSheet::closeSheet);
    header->addWidget(m_close);
    layout->addLayout(header);
}

void AddToNoteBottomSheet::addQuote(QVBoxLayout* layout, const QString& text) {
    m_quote = new QFrame(this);
    m_quote->setObjectName(QStringLiteral("addToNoteQuote"));
    auto* quoteLayout = new QVBoxLayout(m_quote);
    quoteLayout->setContentsMargins(14, 12, 14, 12);
    quoteLayout->setSpacing(8);
    m_text = new ClampedText(text.trimmed(), kQuoteLines, m_quote);
    m_text->setObjectName(QStringLiteral("addToNoteText"));
    QFont italic = m_text->font();
    italic.setItalic(true);
    m_text->setFont(italic);
    quoteLayout->addWidget(m_text);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->setSpacing(6);
    m_pdfIcon = new IconView(MaterialIcon::pictureAsPdf, 16, m_quote);
    sourceRow->addWidget(m_pdfIcon);
    m_source = new ElidedLabel(QString(), m_quote);
    m_source->setObjectName(QStringLiteral("addToNoteSource"));
    m_source->setProperty("role", QStringLiteral("caption"));
    sourceRow->addWidget(m_source, 1);
    quoteLayout->addLayout(sourceRow);
    layout->addWidget(m_quote);
}

void AddToNoteBottomSheet::addCategoryRow(QVBoxLayout* layout) {
    m_categoryLabel = new QLabel(this);
    m_categoryLabel->setObjectName(QStringLiteral("addToNoteCategoryLabel"));
    QFont semiBold = m_categoryLabel->font();
    semiBold.setWeight(QFont::DemiBold);
    m_categoryLabel->setFont(semiBold);
    layout->addWidget(m_categoryLabel);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->setSpacing(8);
    m_categories = new QComboBox(this);
    m_categories->setObjectName(QStringLiteral("addToNoteCategories"));
    m_categories->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_categories, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_shownCategories.size()) {
            choose(m_shownCategories[index]);
        }
    });
    categoryRow->addWidget(m_categories, 1);
    m_createCategory = new QPushButton(this);
    m_createCategory->setObjectName(QStringLiteral("addToNoteCreateCategory"));
    m_createCategory->setProperty("variant", QStringLiteral("outlined"));
    m_createCategory->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    connect(m_createCategory, &QPushButton::clicked, this, &AddToNoteBottomSheet::createCategory);
    categoryRow->addWidget(m_createCategory);
    layout->addLayout(categoryRow);
}

void AddToNoteBottomSheet::addButtons(QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("addToNoteCancel"));
    m_cancel->setProperty("variant", QStringLiteral("outlined"));
    connect(m_cancel, &QPushButton::clicked, this, &AddToNoteBottomSheet::closeSheet);
    buttons->addWidget(m_cancel, 1);
    m_add = new PrimaryButton(
        QString(), [this] { add(); }, this);
    m_add->setObjectName(QStringLiteral("addToNoteAdd"));
    auto* busyLayout = new QHBoxLayout(m_add);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    m_busy = new BusyIndicator(m_add, kBusyDiameter);
    m_busy->setAttribute(Qt::WA_TransparentForMouseEvents);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    m_busy->hide();
    buttons->addWidget(m_add, 1);
    layout->addLayout(buttons);
    for (QPushButton* button : {m_cancel, m_createCategory, static_cast<QPushButton*>(m_add)}) {
        button->setAutoDefault(false);
    }
}

AddToNoteBottomSheet::~AddToNoteBottomSheet() {
    m_subscription = Subscription();
    m_cubit->close();
}

void AddToNoteBottomSheet::render(const NotesState& state) {
    showCategories(state.categories);
    m_add->setEnabled(m_chosen.has_value() && !state.isLoading);
    m_busy->setVisible(state.isLoading);
    m_add->setText(state.isLoading ? QString() : AppLocalizations::of().add());
}

void AddToNoteBottomSheet::showCategories(const QList<NoteCategoryEntity>& categories) {
    if (categories != m_shownCategories) {
        m_shownCategories = categories;
        m_categories->clear();
        for (const NoteCategoryEntity& category : categories) {
            m_categories->addItem(category.name, category.id);
        }
    }
    int chosenIndex = -1;
    for (int i = 0; m_chosen && i < m_shownCategories.size(); ++i) {
        if (m_shownCategories[i].id == m_chosen->id) {
            chosenIndex = i;
            break;
        }
    }
    m_categories->setCurrentIndex(chosenIndex);
}

void AddToNoteBottomSheet::choose(const NoteCategoryEntity& category) {
    m_chosen = category;
    render(m_cubit->state());
}

void AddToNoteBottomSheet::createCategory() {
    QPointer<AddToNoteBottomSheet> self(this);
    CreateCategoryDialog::ask(this, [self](std::optional<QString> name) {
        if (!self || !name || name->trimmed().isEmpty()) {
            return;
        }
        if (const auto created = self->m_cubit->createCategory(*name)) {
            self->choose(*created);
        }
    });
}

void AddToNoteBottomSheet::add() {
    if (!m_chosen || m_cubit->state().isLoading) {
        return;
    }
    const NoteCategoryEntity category = *m_chosen;
    QPointer<AddToNoteBottomSheet> self(this);
    QWidget* window = this->window();
    const bool saved = m_cubit->addNote(category.id, category.name, m_selectedText, m_document.id,
                                        m_document.name, m_document.path, m_pageNumber);
    if (saved && self) {
        closeSheet();
        SnackbarService::showSuccess(window, AppLocalizations::of().noteSavedSuccess());
    }
}

void AddToNoteBottomSheet::closeSheet() {
    if (BottomSheet* sheet = BottomSheet::containing(this)) {
        sheet->close();
    }
}

void AddToNoteBottomSheet::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_title->setText(l10n.addToNote());
    m_source->setFullText(m_document.name + QStringLiteral(" \u2022 ") +
                          l10n.pageNumberText(m_pageNumber));
    m_categoryLabel->setText(l10n.selectCategory());
    m_categories->setPlaceholderText(l10n.selectCategory());
    m_createCategory->setText(l10n.createCategory());
    m_cancel->setText(l10n.cancel());
    render(m_cubit->state());
}

void AddToNoteBottomSheet::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    QColor tint = colors.primary;
    tint.setAlphaF(0.1);
    QColor border = colors.primary;
    border.setAlphaF(0.3);
    m_quote->setStyleSheet(
        QStringLiteral(
            "#addToNoteQuote { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(AppTheme::css(tint), AppTheme::css(border)));
    m_pdfIcon->setColor(DocumentTypeStyle::color(DocumentType::pdf));
    m_createCategory->setIcon(IconFont::icon(MaterialIcon::add, colors.accentText, kButtonIconSize));
}

void AddToNoteBottomSheet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}
