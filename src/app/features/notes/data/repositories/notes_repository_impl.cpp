#include "features/notes/data/repositories/notes_repository_impl.h"

namespace {

template <typename Entity, typename Model>
QList<Entity> entitiesOf(const QList<Model>& models) {
    QList<Entity> entities;
    entities.reserve(models.size());
    for (const Model& model : models) {
        entities.append(static_cast<const Entity&>(model));
    }
    return entities;
}

}  // namespace

NotesRepositoryImpl::NotesRepositoryImpl(std::shared_ptr<NotesLocalDataSource> dataSource,
                                         Clock now)
    : m_dataSource(std::move(dataSource)), m_now(std::move(now)) {}

QList<NoteEntity> NotesRepositoryImpl::getAllNotes() {
    return entitiesOf<NoteEntity>(m_dataSource->getAllNotes());
}

QList<NoteEntity> NotesRepositoryImpl::getNotesByCategory(const QString& categoryId) {
    return entitiesOf<NoteEntity>(m_dataSource->getNotesByCategory(categoryId));
}

QList<NoteCategoryEntity> NotesRepositoryImpl::getCategories() {
    return entitiesOf<NoteCategoryEntity>(m_dataSource->getCategories());
}

void NotesRepositoryImpl::addNote(const NoteEntity& note) {
    m_dataSource->addNote(NoteModel::fromEntity(note));
}

NoteCategoryEntity NotesRepositoryImpl::createCategory(const QString& name) {
    const QDateTime now = m_now();
    const NoteCategoryModel category(QStringLiteral("cat_%1").arg(now.toMSecsSinceEpoch()), name,
                                     now);
    return m_dataSource->addCategory(category);
}

void NotesRepositoryImpl::deleteNote(const QString& noteId) {
    m_dataSource->deleteNote(noteId);
}

void NotesRepositoryImpl::deleteCategory(const QString& categoryId) {
    m_dataSource->deleteCategory(categoryId);
}

void NotesRepositoryImpl::deleteAllNotesByCategory(const QString& categoryId) {
    m_dataSource->deleteAllNotesByCategory(categoryId);
}

void NotesRepositoryImpl::deleteAllCategories() {
    m_dataSource->deleteAllCategories();
}
