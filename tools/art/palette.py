"""The game's colours, in one place: every sprite generator takes its colours from here."""

# Bright pastels for large areas.
PASTEL = {
    "pink": "#FFB3D1",
    "rose": "#FF8FB8",
    "peach": "#FFC9A8",
    "lemon": "#FFF0A0",
    "mint": "#B8F0D0",
    "aqua": "#A8E6F0",
    "sky": "#B3D4FF",
    "lilac": "#D6C2FF",
    "lavender": "#E8D9FF",
    "cream": "#FFF7EC",
}

# A few strong accents for buttons, highlights and important shapes.
ACCENT = {
    "magenta": "#F0488F",
    "coral": "#FF6F61",
    "sun": "#FFC83D",
    "leaf": "#4CC38A",
    "ocean": "#3AA7E0",
    "violet": "#8E6CEF",
}

# Soft darker outlines: a darker shade of the fill, never pure black.
OUTLINE = "#6B4A7A"
OUTLINE_WIDTH = 4  # px at 100 px per world unit

SKIN = {"light": "#FFE0C7", "shade": "#F3C3A5", "line": "#C98E74"}
WHITE = "#FFFFFF"
