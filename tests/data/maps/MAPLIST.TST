39, hand-made test list with its DEFAULT view on the bay
76.5, longitude
100, range
0, * BEGIN *
TINY, 39, 76.5, 200, the area
* a comment between entries
TINYC, 39, 76.5, 40, the bay, compressed
