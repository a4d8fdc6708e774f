// A library for emscripten's linker: SDL's own JavaScript calls these helpers, which emscripten
// leaves out unless they are asked for.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$autoResumeAudioContext', '$dynCall');
