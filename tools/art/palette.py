"""The game's colours: warm pastels with one soft plum outline."""

OUTLINE = "#5b4a5e"
SHADOW = "#5b4a5e"   # drawn at low opacity
SHINE = "#ffffff"    # drawn at low opacity

WHITE = "#fffdf9"
CREAM = "#fff4e3"
IVORY = "#fbead2"

PINK = "#f8b9cb"
PINK_LIGHT = "#fde3ea"
PINK_DEEP = "#ee8fab"
ROSE = "#e56f8f"

PEACH = "#ffd0ad"
PEACH_DEEP = "#f7a97c"
CORAL = "#f58b7a"

BUTTER = "#fff0a6"
YELLOW = "#fbd96a"
GOLD = "#f0bf4c"

MINT = "#c2ebd6"
MINT_DEEP = "#8fd4b4"
SAGE = "#9fcf95"
LEAF = "#7cc27a"
LEAF_DARK = "#58a35f"

SKY = "#c4e3f7"
SKY_DEEP = "#8ec5ea"
BLUE = "#6fa8dc"
TEAL = "#79cdc9"

LILAC = "#ddcdf2"
LILAC_DEEP = "#b9a0e3"
PLUM = "#9d7bc4"

WOOD_LIGHT = "#f2cfa3"
WOOD = "#e3ad7b"
WOOD_DARK = "#c48a5c"
WOOD_DEEP = "#a36f4a"

GREY_LIGHT = "#eeeaf0"
GREY = "#d6d0da"
GREY_DEEP = "#aaa2b0"
STEEL = "#c9d3dc"
GLASS = "#dff3fb"

SKIN = ["#ffe2cc", "#f6c9a6", "#dda27b", "#b07852"]
BLUSH = "#f59aa8"
EYE = "#4a3a4d"

HAIR_BLONDE = "#f9d67a"
HAIR_BROWN = "#b57650"
HAIR_DARK = "#5e4240"
HAIR_GINGER = "#f29256"
HAIR_BLACK = "#463a48"

# Silhouette of a doll not yet earned.
LOCKED_FILL = "#bdb5c4"
LOCKED_EDGE = "#8f8598"
