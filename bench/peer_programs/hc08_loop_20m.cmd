file "hc08_loop_20m.ihx"
reset
set error stack off
run
info registers
quit
