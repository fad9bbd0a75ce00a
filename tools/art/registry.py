"""Where the drawings register: one function per room item (by key) and per covering tile."""

ITEMS = {}
TILES = {}


def item(key):
    """Registers fn(canvas) drawing the room item `key` in user units (100 = one world unit), y down."""

    def register(fn):
        assert key not in ITEMS, key
        ITEMS[key] = fn
        return fn

    return register


def tile(key):
    """Registers fn(canvas) drawing the covering `key` as one seamless 200 x 200 tile."""

    def register(fn):
        assert key not in TILES, key
        TILES[key] = fn
        return fn

    return register
