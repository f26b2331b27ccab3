#pragma once
// Builds the start-up scene: the run-wide services it brings up (the sheet loader, the record
// holder, the sign-in service) and the widget tree of the start-up screen, wired to Intro.
// Widget names are what the scripted player and the tests find them by.

class Intro;

class StartUpScene {
public:
    static Intro& Build();
    // The run-wide services (clock, requests, sound, pools, scenes, sign-in, ads, records, sheets),
    // made once per run: a start-up scene loaded again finds them kept.
    static void MakeServices();
    // The sheets load on a background task unless a caller (a test) wants them at once.
    static inline bool loadSheetsAsync = true;
};
