#include "features/notes/presentation/cubit/notes_cubit.h"

#include "core/services/analytics_service.h"
#include "core/utils/optional_analytics.h"

NotesCubit::NotesCubit(UseCases useCases, Clock now)
    : Cubit(NotesState{}),
      m_useCases(std::move(useCases)),
      m_now(std::move(now)),
      m_analytics(analyticsIfRegistered()) {}

void NotesCubit::emitLoading() {
    emit(state().copyWith({.isLoading = true, .clearError = true}));
}

bool NotesCubit::attempt(const std::function<void()>& step) {
    QString failure;
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        failure = failureText(error);
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    emit(state().copyWith({.isLoading = false, .error = failure}));
    return false;
}

void NotesCubit::loadCategories() {
    emitLoading();
    attempt([this] {
        QList<NoteCategoryEntity> categories = m_useCases.getCategories->call();
        const bool hasNotes = !m_useCases.getAllNotes->call().isEmpty();
        emit(state().copyWith(
            {.isLoading = false, .categories = std::move(categories), .hasNotes = hasNotes}));
    });
}

void NotesCubit::loadNotesByCategory(const QString& categoryId) {
    emitLoading();
    attempt([this, &categoryId] {
        QList<NoteEntity> notes = m_useCases.getNotesByCategory->call(categoryId);
        const bool hasNotes = !notes.isEmpty();
        emit(state().copyWith(
            {.isLoading = false, .notes = std::move(notes), .hasNotes = hasNotes}));
    });
}

bool NotesCubit::addNote(const QString& categoryId, const QString& categoryName,
                         const QString& content, const QString& documentId,
                         const QString& documentName, const QString& documentPath, int pageNumber) {
    const QString text = content.trimmed();
    if (text.isEmpty() || categoryId.isEmpty()) {
        return false;
    }
    emitLoading();
    return attempt([&] {
        // One reading of the clock, so the id and the date agree.
        const QDateTime now = m_now();
        NoteEntity note;
        note.id = QStringLiteral("note_%1").arg(now.toMSecsSinceEpoch());
        note.categoryId = categoryId;
        note.categoryName = categoryName;
        note.content = text;
        note.documentId = documentId;
        note.documentName = documentName;
        note.documentPath = documentPath;
        note.pageNumber = pageNumber;
        note.createdAt = now;
        m_useCases.addNote->call(note);
        QList<NoteCategoryEntity> categories = m_useCases.getCategories->call();
        const bool hasNotes = !m_useCases.getAllNotes->call().isEmpty();
        if (m_analytics) {
            m_analytics->trackNoteCreated(pageNumber);
        }
        emit(state().copyWith({.isLoading = false,
                               .categories = std::move(categories),
                               .hasNotes = hasNotes,
                               .actionMessage = QString::fromLatin1(kNoteSaved)}));
    });
}

std::optional<NoteCategoryEntity> NotesCubit::createCategory(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    emitLoading();
    std::optional<NoteCategoryEntity> created;
    attempt([&] {
        NoteCategoryEntity category = m_useCases.createCategory->call(trimmed);
        QList<NoteCategoryEntity> categories = m_useCases.getCategories->call();
        if (m_analytics) {
            m_analytics->trackNoteCategoryCreated();
        }
        created = category;
        emit(state().copyWith({.isLoading = false,
                               .categories = std::move(categories),
                               .selectedCategory = std::move(category)}));
    });
    return created;
}

void NotesCubit::deleteCategory(const QString& categoryId) {
    emitLoading();
    attempt([&] {
        m_useCases.deleteCategory->call(categoryId);
        QList<NoteCategoryEntity> categories = m_useCases.getCategories->call();
        const bool hasNotes = !m_useCases.getAllNotes->call().isEmpty();
        if (m_analytics) {
            m_analytics->trackNoteCategoryDeleted();
        }
        emit(state().copyWith({.isLoading = false,
                               .categories = std::move(categories),
                               .hasNotes = hasNotes,
                               .actionMessage = QString::fromLatin1(kCategoryDeleted)}));
    });
}

void NotesCubit::deleteAllCategories() {
    emitLoading();
    attempt([&] {
        m_useCases.deleteAllCategories->call();
        if (m_analytics) {
            m_analytics->trackNotesCleared(QStringLiteral("all_categories"));
        }
        emit(state().copyWith({.isLoading = false,
                               .categories = QList<NoteCategoryEntity>(),
                               .notes = QList<NoteEntity>(),
                               .hasNotes = false,
                               .actionMessage = QString::fromLatin1(kAllCategoriesDeleted)}));
    });
}

void NotesCubit::deleteNote(const QString& noteId, const QString& categoryId) {
    emitLoading();
    attempt([&] {
        m_useCases.deleteNote->call(noteId);
        QList<NoteEntity> notes = m_useCases.getNotesByCategory->call(categoryId);
        const bool hasNotes = !m_useCases.getAllNotes->call().isEmpty();
        if (m_analytics) {
            m_analytics->trackNoteDeleted();
        }
        emit(state().copyWith({.isLoading = false,
                               .notes = std::move(notes),
                               .hasNotes = hasNotes,
                               .actionMessage = QString::fromLatin1(kNoteDeleted)}));
    });
}

void NotesCubit::deleteAllNotesByCategory(const QString& categoryId) {
    emitLoading();
    attempt([&] {
        m_useCases.deleteNotesByCategory->call(categoryId);
        QList<NoteEntity> notes = m_useCases.getNotesByCategory->call(categoryId);
        const bool hasNotes = !m_useCases.getAllNotes->call().isEmpty();
        if (m_analytics) {
            m_analytics->trackNotesCleared(QStringLiteral("category"));
        }
        emit(state().copyWith({.isLoading = false,
                               .notes = std::move(notes),
                               .hasNotes = hasNotes,
                               .actionMessage = QString::fromLatin1(kCategoryNotesDeleted)}));
    });
}
