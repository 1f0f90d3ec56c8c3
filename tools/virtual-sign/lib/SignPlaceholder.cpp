// Filled by the virtual sign's protocol engine.
