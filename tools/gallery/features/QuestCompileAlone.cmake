# The gallery files of the quest that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(galleryentries
    QuestEntries.cpp
    SagaQuestEntries.cpp
)
