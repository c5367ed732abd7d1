#pragma once
#include "app/CommandLine.h"

namespace app {

/// The game in a page: a full-screen canvas with a WebGL 2 context, the html5 touch, mouse, key,
/// resize and visibility callbacks, sound through the browser's audio, progress in IndexedDB.
/// Everything a player sees and presses is the desktop's own (GameScreen, SoundMixer); this is
/// only the platform part under it.
///
/// - The canvas keeps the page's size at the device's pixel ratio; the portrait picture is
///   letterboxed in it as in a window.
/// - Hiding the page pauses the game (OnApplicationPause, OnApplicationFocus), so play time stops
///   and the record is saved; showing it again resumes.
/// - The data folder (--data-dir, /save from the page) lives in IndexedDB: after each write of
///   the preference store, and when the page is hidden, it is synced to the browser's storage.
/// - `skiff_describe()` tells the page's tests what is on screen (the scene, the player's raft,
///   the buttons with their captions, the stick) in CSS pixels.
class WebApp {
public:
    /// Starts the loop (the browser's animation frames) and returns; 1 when the canvas has no
    /// WebGL 2 or the scenes cannot be set up.
    static int Start(const Options& options);
};

}  // namespace app
