# The synthesised sounds of the data set; each becomes <name>.ogg in media. The sound lists
# (audiolist.audio, audiolist1.audio) name them.
set(BRANNOX_SOUNDS
    button_over button_click
    destroy_item noclick piece time_up time_is_up nomove win hint medal
    mainmenu ambience)
