# The bitmap fonts of the data set: name, DejaVu face, pixel size, outline width in pixels.
# Each becomes <name>.fnt (fsdata) and <name>.png (media).
set(BRANNOX_FONTS
    "font10|DejaVuSans-Bold.ttf|12|1"
    "font15|DejaVuSans-Bold.ttf|17|1"
    "font20|DejaVuSans-Bold.ttf|22|2"
    "font28|DejaVuSerif-Bold.ttf|30|2")
