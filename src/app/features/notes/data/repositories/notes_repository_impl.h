#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

#include "features/notes/data/datasources/notes_local_data_source.h"
#include "features/notes/domain/repositories/notes_repository.h"

class NotesRepositoryImpl : public NotesRepository {
public:
    using Clock = std::function<QDateTime()>;

    explicit NotesRepositoryImpl(std::shared_ptr<NotesLocalDataSource> dataSource,
                                 Clock now = &QDateTime::currentDateTime);

    QList<NoteEntity> getAllNotes() override;
    QList<NoteEntity> getNotesByCategory(const QString& categoryId) override;
    QList<NoteCategoryEntity> getCategories() override;
    void addNote(const NoteEntity& note) override;
    NoteCategoryEntity createCategory(const QString& name) override;
    void deleteNote(const QString& noteId) override;
    void deleteCategory(const QString& categoryId) override;
    void deleteAllNotesByCategory(const QString& categoryId) override;
    void deleteAllCategories() override;

private:
    std::shared_ptr<NotesLocalDataSource> m_dataSource;
    Clock m_now;
};
