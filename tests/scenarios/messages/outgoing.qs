# data: msg_station
# S composes: a line goes out at once; a second line to the same station waits until the first
# is acknowledged, then goes out right away; the acknowledged line shows "*ACK* ". "hi" as the
# fourth line is sent as "QQ2BBB   :hi    {4". E removes the acknowledged line first, then the
# oldest unacknowledged one. After a line to BLN5 the "To:" prompt offers BLN6; Esc leaves it.
# The first beacon and position report go out before the traffic starts.
wait 20
key S
wait 1
dump screen to_prompt.out
answer QQ2BBB
answer first
wait 1
key S
answer ""
answer "second line"
wait 1
key S
answer qq4ddd
answer "to another"
wait 1
key S
wait 1
dump screen default_to.out
answer QQ2BBB
answer hi
wait 1
dump screen queued.out
dump tnc queued_tnc.out
tnc "QQ2BBB>QEVA:QQ3CCC-9 :ack1"
wait 1
dump screen acked.out
dump tnc acked_tnc.out
key E
wait 1
dump screen erased_acked.out
key E
wait 1
dump screen erased_oldest.out
tnc "QQ4DDD>QEVA:QQ3CCC-9 :ack3"
wait 1
key S
answer BLN5
answer "club meeting"
wait 1
key S
wait 1
dump screen bln_prompt.out
key Esc
wait 1
dump screen left.out
dump tnc tnc.out
