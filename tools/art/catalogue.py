"""The catalogue rows the art is made for: key, sheet number, name, resting place (game order).

The same rows as the game's src/catalogue/catalogue_table.cpp; the catalogue tests compare the two row by row.
"""

_ROWS = """
M01_01 12 M01_01 WallAndFloor
M01_02 12 M01_02 WallAndFloor
M01_03 12 M01_03 WallAndFloor
M01_04 12 M01_04 WallAndFloor
M01_05 12 M01_05 WallAndFloor
M01_06 12 M01_06 WallAndFloor
M01_07 12 12_12 WallAndFloor
M01_08 12 12_13 WallAndFloor
M02_01 9 9_26 WallNoMid
M02_02 20 20_13 Floor
M02_03 20 20_14 Floor
M02_04 20 20_15 Floor
M02_05 12 12_3 Floor
M02_06 12 12_7 Floor
M02_07 12 12_8 Floor
M02_08 12 12_11 Floor
M03_01 10 10_0 Floor
M03_02 10 10_3 Floor
M03_03 10 10_4 Floor
M03_04 10 10_7 Floor
M03_05 10 10_11 Floor
M03_06 10 10_12 Floor
M03_07 10 10_13 Floor
M03_08 10 10_14 Floor
M03_09 10 10_15 Floor
M03_10 9 9_0 Floor
M03_11 9 9_1 Ceiling
M03_12 9 9_7 WallAndFloor
M03_13 9 9_8 Ceiling
M03_14 9 9_3 Ceiling
M03_15 9 9_9 WallAndFloor
M03_16 9 9_28 Floor
M03_17 9 9_19 Floor
M03_18 9 9_11 Floor
M03_19 9 9_12 Floor
M03_20 9 9_14 Floor
M03_21 9 9_20 Floor
M03_22 9 9_18 Floor
M03_23 9 9_16 Floor
M03_24 9 9_29 Floor
M03_25 9 9_30 Floor
M03_26 20 20_16 Floor
M03_27 9 9_21 Floor
M03_28 9 9_32 Floor
M03_29 13 13_8 Floor
M03_30 13 13_1 Floor
M04_01 20 20_2 Floor
M04_02 20 20_3 Floor
M04_03 20 20_4 Floor
M04_04 20 20_5 Floor
M04_05 20 20_6 Floor
M04_06 20 20_7 Floor
M04_07 20 20_10 Floor
M04_08 20 20_8 Wall
M04_09 20 20_9 Wall
M04_10 20 20_11 Wall
M04_11 20 20_12 Wall
M04_12 20 20_0 Floor
M04_13 20 20_1 Floor
M05_01 9 9_10 WallAndFloor
M05_02 10 10_1 WallAndFloor
M05_03 10 10_5 WallNoMid
M05_04 10 10_8 WallNoMid
M05_05 10 10_10 WallNoMid
M05_06 10 10_6 WallNoMid
M05_07 9 9_25 WallNoMid
M05_08 9 9_13 WallNoMid
M05_09 12 12_9 WallAndFloor
M05_10 12 12_10 WallAndFloor
M05_11 13 13_7 WallAndFloor
M05_12 13 13_6 WallAndFloor
M05_13 13 13_2 WallNoMid
M05_14 13 13_0 WallAndFloor
M06_01 10 10_9 WallAndFloor
M06_02 10 10_2 WallAndFloor
M06_03 13 13_5 WallAndFloor
M06_04 13 13_4 WallAndFloor
M06_05 13 13_3 WallAndFloor
M07_01 2 M07_01 WallTile
M07_02 2 M07_02 WallTile
M07_03 1 M07_03 WallTile
M07_04 3 M07_04 WallTile
M07_05 3 M07_05 WallTile
M07_06 4 M07_06 WallTile
M07_07 4 M07_07 WallTile
M07_08 5 M07_08 WallTile
M07_09 5 M07_09 WallTile
M07_10 6 M07_10 WallTile
M07_11 6 M07_11 WallTile
M08_01 7 M08_01 FloorCarpet
M08_02 7 M08_02 FloorCarpet
M08_03 7 M08_03 FloorCarpet
M08_04 7 M08_04 FloorCarpet
M08_05 7 M08_05 FloorCarpet
M08_06 8 M08_06 FloorCarpet
M08_07 8 M08_07 FloorCarpet
M08_08 8 M08_08 FloorCarpet
M08_09 8 M08_09 FloorCarpet
M08_10 8 M08_10 FloorCarpet
"""


class Entry:
    def __init__(self, key, atlas, name, room_pos):
        self.key, self.atlas, self.name, self.room_pos = key, atlas, name, room_pos
        self.group = int(key[1:3])

    @property
    def covering(self):
        return self.room_pos in ("WallTile", "FloorCarpet")


ENTRIES = [Entry(*line.split()) for line in _ROWS.strip().splitlines()]
