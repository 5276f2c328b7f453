# The synthesised sounds of the data set, the one list of what tools/soundsynth makes; each
# becomes <name>.ogg in media. The sound lists (audiolist.audio, audiolist1.audio) name them.
set(BRANNOX_SOUNDS
    # the GUI skin
    button_over button_click
    # the play field and the play screen
    destroy_item noclick piece time_up time_down time_is_up time_warning nomove combo1 combo2 combo3
    combo4 combo5 combo6 combo7 combo8 break_chain destroy_ice destroy_wall destroy_f destroy_d
    destroy_l fill_field blast blast1 blast2 win hint medal statistics statistics1 statistics2
    # the map and the story
    intro_text1 camera01 camera02 door door_close knock door_crystal door_crystal1 door_crystal2
    door_crystal3 door_unlock door_lock
    # the location scenes
    teleport ray1 ray2 light statue_l rain1 ambient1 ambient2 ambient3 tree_chain tree_lock tree_ray
    tree_leaves tree_night tree_l tree_part tree_l1 waterfall_l waterfall waterfall_p statue_meteor
    statue_l1 statue_l2 statue_wings statue_hands island_f island_l island_su island_su1 island_s
    island_ds dulvek_fire dulvek_l dulvek_door dulvek_book
    # music and ambience
    mainmenu music1 music2 music3 time_warning_music ambient_story mwin rain wind birds night water
    dulvek statue_water
)
