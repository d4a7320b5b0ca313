#pragma once

// Registers the notes repository and use cases (lazy singletons) and NotesCubit (a factory: each
// screen or sheet owns its own) on `sl`. Needs NotesLocalDataSource registered before the first
// resolution.
void registerNotesFeatures();
