file "hc08_loop_2m.ihx"
reset
set error stack off
run
info registers
quit
