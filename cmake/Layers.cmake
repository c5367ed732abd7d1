# The layers of the program and the arrows between them, written once: CMakeLists.txt links one
# library per layer from this table, and scripts/check-layers.cmake fails on any #include that
# crosses a line the table does not draw. Read it bottom up: the engine knows nothing of the game,
# the core holds the interfaces and strings every game folder shares, the game folders sit on the
# core, the scenes build the game's scenes from data, the app runs them, the desktop shows them.
#
# Each layer is a folder of src/ ("app/desktop" and "app/web" are the front ends, apart from the
# rest of src/app). An arrow allows the layer's own files to include the named layers' headers,
# and nothing else of the game's: it is listed directly, even where a lower layer would pass it on.

set(SKIFF_LAYERS engine core progress raft player enemy weapons spawning assembly meta monetization
                 tutorial scenes app desktop web)

set(SKIFF_LAYER_engine_DIR engine)
set(SKIFF_LAYER_engine_USES)

set(SKIFF_LAYER_core_DIR core)
set(SKIFF_LAYER_core_USES engine)

# The game folders below still reach into each other in a loop (their libraries are linked as one
# group). The arrows that close it, and why each is there today:
set(SKIFF_LAYER_progress_DIR progress)
set(SKIFF_LAYER_progress_USES engine
    # GameController starts and stops the fight between the player's raft and the enemy rafts,
    # fills the sea through the generators and tells the level's UI.
    player enemy spawning meta)

set(SKIFF_LAYER_raft_DIR raft)
set(SKIFF_LAYER_raft_USES engine core
    # A cell's crew slots carry the player's Unit and the enemy's EnemyUnit, and it swallows
    # floating pieces, crew and barrels; UnitConnector arms a new unit from the projectile pools.
    player enemy spawning weapons)

set(SKIFF_LAYER_player_DIR player)
set(SKIFF_LAYER_player_USES engine core raft weapons
    # The player's raft reports a won fight to GameController and SaveManager, shows its numbers on
    # the StatsCanvas and asks the generators to drop a sunk raft's crew into the sea.
    progress meta spawning)

set(SKIFF_LAYER_enemy_DIR enemy)
set(SKIFF_LAYER_enemy_USES engine core raft weapons
    # An enemy raft steers at the Player's raft over the NavigationManager's mesh and reports its
    # sinking to GameController.
    player progress)

set(SKIFF_LAYER_weapons_DIR weapons)
set(SKIFF_LAYER_weapons_USES engine core
    # The shots leave from a cell's units: the pools and the aim read the rafts' cells and their
    # Unit, UnitAnimationController and EnemyUnit.
    raft player enemy)

set(SKIFF_LAYER_spawning_DIR spawning)
set(SKIFF_LAYER_spawning_USES engine core weapons
    # A magnet's reach is an upgrade level kept by SaveManager.
    progress)

set(SKIFF_LAYER_meta_DIR meta)
set(SKIFF_LAYER_meta_USES engine progress
    # The off-screen indicators, targets and hit numbers follow the Player's and the Enemy's rafts.
    player enemy)

set(SKIFF_LAYER_assembly_DIR assembly)
set(SKIFF_LAYER_assembly_USES engine meta player progress raft spawning weapons)

set(SKIFF_LAYER_monetization_DIR monetization)
set(SKIFF_LAYER_monetization_USES engine meta progress)

set(SKIFF_LAYER_tutorial_DIR tutorial)
set(SKIFF_LAYER_tutorial_USES engine core enemy meta player progress raft)

set(SKIFF_LAYER_scenes_DIR scenes)
set(SKIFF_LAYER_scenes_USES engine core progress raft player enemy weapons spawning assembly meta
                            monetization tutorial)

# The program's own parts: command line, headless runner, autopilot, balance runs.
set(SKIFF_LAYER_app_DIR app)
set(SKIFF_LAYER_app_USES engine enemy meta player progress raft scenes spawning)

# The desktop front end (SDL2 and GL live here alone) and the desktop program's main.
set(SKIFF_LAYER_desktop_DIR app/desktop)
set(SKIFF_LAYER_desktop_FILES app/main.cpp)
set(SKIFF_LAYER_desktop_USES engine weapons scenes app)

# The browser's platform part, on the desktop's drawing, sound and input routing without its
# window: built by web/Web.cmake alone, checked here all the same.
set(SKIFF_LAYER_web_DIR app/web)
set(SKIFF_LAYER_web_USES engine scenes app desktop)

# The game folders, between the core and the scenes.
set(SKIFF_GAME_LAYERS progress raft player enemy weapons spawning assembly meta monetization tutorial)
