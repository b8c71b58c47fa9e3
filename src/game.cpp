// Anchor of the game library: every game folder links into it.
