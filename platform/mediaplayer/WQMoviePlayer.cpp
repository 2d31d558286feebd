// The player is filled in by its own change; this unit keeps the library buildable.
