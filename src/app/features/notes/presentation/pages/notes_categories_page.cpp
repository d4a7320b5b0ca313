#include "features/notes/presentation/pages/notes_categories_page.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include "core/navigation/router.h"
#include "core/dependency_injection/service_registry.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/floating_action_button.h"
#include "core/widgets/primary_button.h"
#include "core/widgets/snackbar_service.h"
#include "features/notes/presentation/cubit/notes_cubit.h"
#include "features/notes/presentation/widgets/create_category_dialog.h"
#include "features/notes/presentation/widgets/delete_note_dialog.h"
#include "features/notes/presentation/widgets/note_category_card.h"
#include "features/notes/presentation/widgets/notes_card_list.h"
#include "features/notes/presentation/widgets/notes_empty_view.h"
#include "features/notes/presentation/widgets/notes_list_frame.h"
#include "l10n/app_localizations.h"

NotesCategoriesPage::NotesCategoriesPage(QWidget* parent)
    : RoutePage(parent), m_cubit(sl.get<NotesCubit>()) {
    setObjectName(QStringLiteral("notesCategoriesPage"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new NotesListFrame(MaterialIcon::category, this);
    layout->addWidget(m_frame);
    // The navigator focuses the page; the frame then takes Up and Down to the cards.
    setFocusProxy(m_frame);

    m_deleteAll = m_frame->bar()->addAction(MaterialIcon::deleteForever, QString());
    m_deleteAll->setObjectName(QStringLiteral("deleteAllCategoriesAction"));
    connect(m_deleteAll, &QToolButton::clicked, this, &NotesCategoriesPage::confirmDeleteAll);

    PrimaryButton* emptyCreate = m_frame->emptyView()->setAction(MaterialIcon::add, QString());
    emptyCreate->setAction([this] { createCategory(); });

    m_fab = new FloatingActionButton(MaterialIcon::add, this);
    m_fab->setObjectName(QStringLiteral("createCategoryFab"));
    connect(m_fab, &QAbstractButton::clicked, this, &NotesCategoriesPage::createCategory);
    m_frame->list()->setBottomSpace(FloatingActionButton::kDiameter + 2 * FloatingActionButton::kMargin);

    m_watch = m_cubit->listen([this](const NotesState& state) { render(state); });
    m_cubit->loadCategories();
    render(m_cubit->state());
}

NotesCategoriesPage::~NotesCategoriesPage() {
    m_watch = Subscription();
    m_cubit->close();
}

void NotesCategoriesPage::onRevealed() {
    m_cubit->loadCategories();
}

void NotesCategoriesPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_frame->bar()->setTitle(l10n.notesCategoriesTitle());
    m_deleteAll->setToolTip(l10n.deleteAllCategories());
    m_frame->emptyView()->setText(l10n.noCategoriesFound());
    m_frame->emptyView()->setAction(MaterialIcon::add, l10n.createCategory());
    m_fab->setLabel(l10n.createCategory());
    placeFab();
    // The cards carry texts too.
    render(m_cubit->state(), true);
}

void NotesCategoriesPage::render(const NotesState& state, bool force) {
    const bool empty = state.categories.isEmpty();
    m_deleteAll->setVisible(!empty);
    if (state.isLoading && empty) {
        m_frame->setShown(NotesListFrame::Shown::loading);
        return;
    }
    if (empty) {
        m_frame->setShown(NotesListFrame::Shown::empty);
        m_shownCategories.clear();
        return;
    }
    m_frame->setShown(NotesListFrame::Shown::cards);
    if (!force && state.categories == m_shownCategories) {
        return;
    }
    m_shownCategories = state.categories;
    QList<NotesCardFrame*> cards;
    for (const NoteCategoryEntity& category : state.categories) {
        auto* card = new NoteCategoryCard(category);
        connect(card, &NotesCardFrame::openRequested, this,
                [this, category] { openCategory(category); });
        connect(card, &NotesCardFrame::deleteRequested, this,
                [this, category] { confirmDeleteCategory(category); });
        cards.append(card);
    }
    m_frame->list()->setCards(cards);
}

void NotesCategoriesPage::createCategory() {
    QPointer<NotesCategoriesPage> self(this);
    CreateCategoryDialog::ask(this, [self](std::optional<QString> name) {
        if (self && name && !name->isEmpty()) {
            self->m_cubit->createCategory(*name);
        }
    });
}

void NotesCategoriesPage::openCategory(const NoteCategoryEntity& category) {
    Router::of().push(QStringLiteral("/notes/list"), QVariant::fromValue(category));
}

void NotesCategoriesPage::confirmDeleteCategory(const NoteCategoryEntity& category) {
    const AppLocalizations& l10n = AppLocalizations::of();
    QPointer<NotesCategoriesPage> self(this);
    DeleteNoteDialog::ask(this,
                          {.title = l10n.deleteCategoryTitle(),
                           .message = l10n.deleteCategoryConfirmMessage(category.name),
                           .confirmLabel = l10n.delete_()},
                          [self, id = category.id](std::optional<bool> confirmed) {
                              if (!self || confirmed != true) {
                                  return;
                              }
                              self->m_cubit->deleteCategory(id);
                              // A failure stays in the state; it is not reported as done.
                              if (self && !self->m_cubit->state().error) {
                                  SnackbarService::showSuccess(
                                      self, AppLocalizations::of().categoryDeletedSuccess());
                              }
                          });
}

void NotesCategoriesPage::confirmDeleteAll() {
    const AppLocalizations& l10n = AppLocalizations::of();
    QPointer<NotesCategoriesPage> self(this);
    DeleteNoteDialog::ask(this,
                          {.title = l10n.deleteAllCategoriesTitle(),
                           .message = l10n.deleteAllCategoriesConfirmMessage(),
                           .confirmLabel = l10n.deleteAllCategories()},
                          [self](std::optional<bool> confirmed) {
                              if (!self || confirmed != true) {
                                  return;
                              }
                              self->m_cubit->deleteAllCategories();
                              // A failure stays in the state; it is not reported as done.
                              if (self && !self->m_cubit->state().error) {
                                  SnackbarService::showSuccess(
                                      self, AppLocalizations::of().allCategoriesDeletedSuccess());
                              }
                          });
}

void NotesCategoriesPage::resizeEvent(QResizeEvent* event) {
    RoutePage::resizeEvent(event);
    placeFab();
}

void NotesCategoriesPage::showEvent(QShowEvent* event) {
    RoutePage::showEvent(event);
    placeFab();
}

void NotesCategoriesPage::placeFab() {
    m_fab->placeInCorner();
    m_fab->raise();
}
