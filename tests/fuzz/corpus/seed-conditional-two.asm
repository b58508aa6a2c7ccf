@        sba
#end
        iny
